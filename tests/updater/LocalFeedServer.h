#pragma once

#include "tests/updater/HttpAnswer.h"
#include "tests/updater/ServedFolder.h"
#include "tests/updater/TestCertificate.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <optional>

class QTcpServer;

namespace tessora::test {

class HttpExchange;

// An HTTP/1.1 server on 127.0.0.1 (or another loopback address, to stand for another host) for
// the updater's tests: fixed answers by path, among them redirects and bodies that never end,
// the files of a folder, and answers held back to keep a check in flight. Each connection carries one
// request and closes after its answer. Paths with neither a fixed answer nor a file get 404,
// methods other than GET and HEAD 501.
class LocalFeedServer : public QObject {
    Q_OBJECT

public:
    enum class Transport { http, https };

    // https presents the certificate and never listens without one.
    explicit LocalFeedServer(Transport transport = Transport::http,
                             std::optional<TestCertificate> certificate = std::nullopt, QObject* parent = nullptr);

    // At a free port; false when none could be had.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;
    // The address of a path, e.g. url("/appcast.json"); percent-escapes in it stay as written.
    QUrl url(const QString& path) const;

    // A fixed answer, which comes before a file of the folder at the same path. Paths are
    // compared as the server sees them: percent-decoded, without the query.
    void serve(const QString& path, int status, QByteArray body);
    void serve(const QString& path, HttpAnswer answer);
    // Files under the folder by their path: 403 for a path with a ".." part, 404 when missing.
    void serveFolder(const std::filesystem::path& folder);
    // While held, requests are counted but wait; on release they get what is served then.
    void holdAnswers(bool hold);
    // Every request whose head arrived, held or answered.
    int requestCount(const QString& path) const;

private:
    void accept();
    void receive(HttpExchange& exchange);
    HttpAnswer answerFor(const HttpExchange& exchange) const;

    QTcpServer* server_ = nullptr;
    QString scheme_;
    QHash<QString, HttpAnswer> answers_;
    std::optional<ServedFolder> folder_;
    bool holding_ = false;
    QList<QPointer<HttpExchange>> held_;
    QHash<QString, int> requestCounts_;
};

}  // namespace tessora::test
