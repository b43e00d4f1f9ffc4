#pragma once

#include "tests/updater/HttpAnswer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QTcpSocket;

namespace tessora::test {

// One HTTP/1.1 request read from an accepted connection and the one answer written back
// before the connection closes.
class HttpExchange : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(HttpExchange& exchange)>;

    // Takes the socket over and calls the handler once the request's head has arrived whole;
    // a head that cannot be read is answered 400 here. Deletes itself once the connection has
    // closed.
    HttpExchange(QTcpSocket* socket, QObject* parent, Handler onRequest);

    const QString& method() const { return method_; }
    // Percent-decoded, without the query.
    const QString& path() const { return path_; }

    // Only the first answer is sent; a HEAD request gets the body's length but not the body, and
    // a body that never ends goes on until the client closes the connection.
    void answer(const HttpAnswer& answer);

private:
    void read();
    bool takeRequestLine();

    QTcpSocket* socket_;
    Handler onRequest_;
    QByteArray head_;
    bool headReceived_ = false;
    bool answered_ = false;
    QString method_;
    QString path_;
};

}  // namespace tessora::test
