#pragma once

#include <QFile>
#include <QObject>
#include <QUrl>

#include <filesystem>

class QNetworkAccessManager;
class QNetworkReply;

namespace tessora {

// One release archive coming in, written to its file as it arrives so that it never sits
// whole in memory. The file is the user's alone.
class ReleaseDownload : public QObject {
    Q_OBJECT
public:
    ReleaseDownload(QNetworkAccessManager& network, const QUrl& url, const std::filesystem::path& destination,
                    QObject* parent);

signals:
    // Complete: an HTTP 200 answer whose every byte is in the file.
    void finished(bool complete);

private:
    void writeAvailable();
    void end();

    QFile file_;
    QNetworkReply* reply_ = nullptr;
    bool written_ = true;
};

}  // namespace tessora
