#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace tessora {

// One GET of the updater, held to a size: the body is handed on piece by piece as it comes and
// never gathered here, Qt buffers no more than a little of it, and the fetch ends the moment the
// body would run past its limit. A redirect is followed only on the host first asked, so that
// the feed's answer cannot send the updater off to anyone else.
class BoundedFetch : public QObject {
    Q_OBJECT
public:
    BoundedFetch(QNetworkAccessManager& network, QNetworkRequest request, std::uint64_t limit, QObject* parent);

    // Ends the fetch at once, failed for that reason; one that has ended already stays as it ended.
    void abandon(const QString& reason);

signals:
    void arrived(const QByteArray& piece);
    // Once. No failure: an HTTP 200 answer whose every byte has arrived.
    void finished(const std::optional<QString>& failure);

private:
    void redirected(const QUrl& target);
    void take();
    void end();
    std::optional<QString> answerFailure() const;

    QString host_;
    QNetworkReply* reply_ = nullptr;
    std::uint64_t limit_;
    std::uint64_t received_ = 0;
    std::optional<QString> failure_;
};

}  // namespace tessora
