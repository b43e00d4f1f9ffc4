#include "tests/updater/EndlessBody.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <utility>

namespace tessora::test {

namespace {

// Enough queued that the client never waits on the server, little enough that the server's own
// memory stays small however long the client reads.
constexpr qint64 queued = 256 * 1024;
// Written at a time: short patterns are repeated up to it.
constexpr qsizetype chunk = 16 * 1024;
constexpr int dripMilliseconds = 20;

}  // namespace

EndlessBody::EndlessBody(QTcpSocket& socket, QByteArray pattern, HttpAnswer::Flow flow)
    : QObject(socket.parent()), socket_(socket), pattern_(std::move(pattern)) {
    if (flow == HttpAnswer::Flow::drip) {
        connect(&ticks_, &QTimer::timeout, this, &EndlessBody::drip);
        ticks_.start(dripMilliseconds);
        return;
    }
    while (pattern_.size() < chunk) pattern_ += pattern_;
    connect(&socket_, &QTcpSocket::bytesWritten, this, &EndlessBody::topUp);
    if (auto* tls = qobject_cast<QSslSocket*>(&socket_))
        connect(tls, &QSslSocket::encryptedBytesWritten, this, &EndlessBody::topUp);
    topUp();
}

void EndlessBody::topUp() {
    while (socket_.state() == QAbstractSocket::ConnectedState && queuedBytes() < queued) socket_.write(pattern_);
}

// TLS encrypts what is written at once into a buffer of its own, which only the network drains.
qint64 EndlessBody::queuedBytes() const {
    const auto* tls = qobject_cast<const QSslSocket*>(&socket_);
    return socket_.bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
}

void EndlessBody::drip() {
    if (socket_.state() != QAbstractSocket::ConnectedState) return;
    socket_.write(pattern_.sliced(next_, 1));
    next_ = (next_ + 1) % pattern_.size();
}

}  // namespace tessora::test
