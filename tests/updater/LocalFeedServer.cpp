/*
 * Answers HTTP or HTTPS requests on a local port with what a test has set up. Each accepted
 * connection becomes an HttpExchange, which calls receive() when its request is read. receive()
 * counts the request, then answers it or keeps it while answers are held. answerFor() picks the
 * answer from the fixed ones first, then from the folder, and otherwise gives 404.
 */
#include "tests/updater/LocalFeedServer.h"

#include "tests/updater/HttpExchange.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>

#include <utility>

namespace tessora::test {

namespace {

// Gives null for HTTPS without a certificate. The server object still exists then, but listen()
// returns false and port() returns 0.
QTcpServer* makeServer(LocalFeedServer::Transport transport, const std::optional<TestCertificate>& certificate,
                       QObject* parent) {
    if (transport == LocalFeedServer::Transport::http) return new QTcpServer(parent);
    if (!certificate) return nullptr;
    auto* server = new QSslServer(parent);
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate->certificate);
    configuration.setPrivateKey(certificate->key);
    // The server asks clients for no certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    return server;
}

}  // namespace

LocalFeedServer::LocalFeedServer(Transport transport, std::optional<TestCertificate> certificate, QObject* parent)
    : QObject(parent),
      server_(makeServer(transport, certificate, this)),
      scheme_(transport == Transport::https ? QStringLiteral("https") : QStringLiteral("http")) {
    // Not newConnection: a TLS connection is pending only once its handshake is done.
    if (server_) connect(server_, &QTcpServer::pendingConnectionAvailable, this, &LocalFeedServer::accept);
}

bool LocalFeedServer::listen(const QHostAddress& address) { return server_ && server_->listen(address); }

quint16 LocalFeedServer::port() const { return server_ ? server_->serverPort() : 0; }

// The port is known only after listen() has succeeded. The path is appended as it stands, so it
// must begin with a slash.
QUrl LocalFeedServer::url(const QString& path) const {
    const QString host = server_ ? server_->serverAddress().toString() : QStringLiteral("127.0.0.1");
    return QUrl(QStringLiteral("%1://%2:%3").arg(scheme_, host).arg(port()) + path);
}

void LocalFeedServer::serve(const QString& path, int status, QByteArray body) {
    serve(path, {status, std::move(body)});
}

// A second call for the same path replaces the first answer, so a test can change the feed while
// the server runs.
void LocalFeedServer::serve(const QString& path, HttpAnswer answer) { answers_.insert(path, std::move(answer)); }

void LocalFeedServer::serveFolder(const std::filesystem::path& folder) { folder_.emplace(folder); }

void LocalFeedServer::holdAnswers(bool hold) {
    holding_ = hold;
    if (hold) return;
    // The list is emptied before the first answer goes out. An exchange whose client has left is
    // gone by now, hence the check. Answers are looked up here and not on arrival, so a serve()
    // call made during the hold takes effect.
    for (const auto& exchange : std::exchange(held_, {}))
        if (exchange) exchange->answer(answerFor(*exchange));
}

// A path that was never requested gives 0 and adds no entry.
int LocalFeedServer::requestCount(const QString& path) const { return requestCounts_.value(path); }

void LocalFeedServer::accept() {
    // Takes every connection that is waiting, until null ends the loop. The exchanges belong to
    // this server and delete themselves when their connections close.
    while (auto* socket = server_->nextPendingConnection())
        new HttpExchange(socket, this, [this](HttpExchange& exchange) { receive(exchange); });
}

void LocalFeedServer::receive(HttpExchange& exchange) {
    // Counted before the hold, so a test can see that a request has arrived while its answer is
    // still kept back. Requests refused with 501 count too, but heads that could not be parsed do
    // not get here.
    ++requestCounts_[exchange.path()];
    if (holding_)
        held_.append(&exchange);
    else
        exchange.answer(answerFor(exchange));
}

// The method is checked first, so a POST gets 501 even for a path that has an answer.
HttpAnswer LocalFeedServer::answerFor(const HttpExchange& exchange) const {
    if (exchange.method() != QLatin1String("GET") && exchange.method() != QLatin1String("HEAD")) return {501};
    if (const auto fixed = answers_.constFind(exchange.path()); fixed != answers_.cend()) return *fixed;
    return folder_ ? folder_->answer(exchange.path()) : HttpAnswer{404};
}

}  // namespace tessora::test
