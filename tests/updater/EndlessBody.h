#pragma once

#include "tests/updater/HttpAnswer.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

namespace tessora::test {

// Writes a body that never ends to a connection until the client closes it: whole copies of
// the pattern kept queued for an endless answer, one byte per tick for a dripping one.
class EndlessBody : public QObject {
    Q_OBJECT

public:
    // pattern must not be empty; the body is owned by the socket's parent and dies with it.
    EndlessBody(QTcpSocket& socket, QByteArray pattern, HttpAnswer::Flow flow);

private:
    void topUp();
    qint64 queuedBytes() const;
    void drip();

    QTcpSocket& socket_;
    QByteArray pattern_;
    qsizetype next_ = 0;
    QTimer ticks_;
};

}  // namespace tessora::test
