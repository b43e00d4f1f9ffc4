/*
 * Carries one HTTP request from an accepted socket to its answer. read() gathers bytes until the
 * blank line that ends the head, takeRequestLine() picks out the method and path, and the handler
 * then calls answer() at once or later. An ordinary answer closes the connection, while an
 * unending body is handed to EndlessBody. The flags headReceived_ and answered_ hold this to one
 * handler call and one answer.
 */
#include "tests/updater/HttpExchange.h"

#include "tests/updater/EndlessBody.h"

#include <QTcpSocket>
#include <QUrl>

namespace tessora::test {

namespace {

// Far more than any client of the feed sends; a peer that never ends its head is cut off.
constexpr qsizetype maxHeadSize = 64 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 410: return "Gone";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return {};  // the phrase may be empty; clients go by the number
    }
}

}  // namespace

// The read() at the end can call the handler before the constructor returns, so the handler must
// work with the reference it is given.
HttpExchange::HttpExchange(QTcpSocket* socket, QObject* parent, Handler onRequest)
    : QObject(parent), socket_(socket), onRequest_(std::move(onRequest)) {
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, &HttpExchange::read);
    // deleteLater, because the signal comes from the socket, a child of this object that must not
    // be destroyed while it is still emitting.
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes may have come in while the connection waited to be accepted.
    read();
}

void HttpExchange::read() {
    if (headReceived_ || answered_) {
        // Whatever follows the head, such as a request body, is read and dropped so that it does
        // not pile up in the socket.
        socket_->readAll();
        return;
    }
    head_ += socket_->readAll();
    if (!head_.contains("\r\n\r\n")) {
        if (head_.size() > maxHeadSize) answer({400});
        return;
    }
    headReceived_ = true;
    if (takeRequestLine())
        onRequest_(*this);
    else
        answer({400});
}

// "METHOD /path?query HTTP/1.1"
bool HttpExchange::takeRequestLine() {
    // The head holds a blank line by now, so indexOf finds a line end. "GET /a?x=1 HTTP/1.1"
    // splits into three parts, and an extra space would make four and be refused.
    const auto parts = head_.first(head_.indexOf("\r\n")).split(' ');
    if (parts.size() != 3 || !parts[1].startsWith('/') || !parts[2].startsWith("HTTP/1.")) return false;
    auto target = parts[1];
    // The query goes before decoding, so an encoded question mark stays in the path: "/a%3Fb?x=1"
    // becomes "/a?b".
    if (const auto query = target.indexOf('?'); query >= 0) target.truncate(query);
    method_ = QString::fromLatin1(parts[0]);
    path_ = QUrl::fromPercentEncoding(target);
    return true;
}

void HttpExchange::answer(const HttpAnswer& answer) {
    if (answered_) return;
    answered_ = true;
    // A HEAD request has no body to send, so even an endless answer is finished at once for it.
    const bool whole = answer.flow == HttpAnswer::Flow::whole || method_ == QLatin1String("HEAD");
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
    if (whole) head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    socket_->write(head + "Connection: close\r\n\r\n");
    if (!whole) {
        new EndlessBody(*socket_, answer.body, answer.flow);
        return;
    }
    if (method_ != QLatin1String("HEAD")) socket_->write(answer.body);
    // Qt closes the connection only after the queued bytes have been written, so the body is not
    // cut short.
    socket_->disconnectFromHost();
}

}  // namespace tessora::test
