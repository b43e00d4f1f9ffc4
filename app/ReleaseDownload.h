#pragma once

#include <QFile>
#include <QObject>
#include <QString>

#include <filesystem>
#include <optional>

namespace tessora {

class BoundedFetch;

// A release archive coming in through a fetch, written to its file as it arrives so that it
// never sits whole in memory. The file is the user's alone. Lives as long as the fetch.
class ReleaseDownload : public QObject {
    Q_OBJECT
public:
    ReleaseDownload(BoundedFetch& fetch, const std::filesystem::path& destination);

signals:
    // No failure: an HTTP 200 answer whose every byte is in the file.
    void finished(const std::optional<QString>& failure);

private:
    void write(const QByteArray& piece);
    void end(std::optional<QString> failure);
    QString writeFailure() const;

    BoundedFetch& fetch_;
    QFile file_;
};

}  // namespace tessora
