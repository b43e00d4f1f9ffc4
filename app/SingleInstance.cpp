#include "app/SingleInstance.h"

#include "support/Logger.h"
#include "support/PrivateRuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>

#include <cstdlib>

namespace tessora {

namespace {

constexpr int answerWait = 1000;  // ms: a running instance answers at once
const QByteArray settingsRequest = "settings\n";

// A slash would split the file name into folders, so host/unix:0 becomes host_unix:0. Without
// DISPLAY the name is empty.
QString displayName() {
    const char* display = std::getenv("DISPLAY");
    QString name = QString::fromLocal8Bit(display != nullptr ? display : "");
    return name.replace(QLatin1Char('/'), QLatin1Char('_'));
}

}  // namespace

QString SingleInstance::socketPath() {
    const auto folder = PrivateRuntimeFolder::get();
    if (folder.empty()) return {};
    return QDir(QString::fromStdString(folder.string())).filePath(QStringLiteral("tessora-%1.socket").arg(displayName()));
}

bool SingleInstance::handToRunning(bool openSettings) {
    if (socketPath().isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(answerWait)) return false;
    socket.write(openSettings ? settingsRequest : QByteArray("\n"));
    socket.waitForBytesWritten(answerWait);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(std::function<void()> openSettings) {
    openSettings_ = std::move(openSettings);
    if (socketPath().isEmpty()) {
        logger().error("no folder of this user's own for the socket; a second start will not find this one");
        return false;
    }
    // Nothing answered there: what is left is the socket of an instance that died.
    QLocalServer::removeServer(socketPath());
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socketPath())) {
        logger().error("cannot listen on {}: {}; a second start will not find this one", socketPath().toStdString(),
                       server_.errorString().toStdString());
        return false;
    }
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    // A start while this one is on its way out is a start of its own.
    connect(qApp, &QCoreApplication::aboutToQuit, &server_, &QLocalServer::close);
    return true;
}

void SingleInstance::answer() {
    // Several connections may be waiting by the time this runs, so they are taken until none is
    // left.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // The server owns its sockets until it is destroyed; this frees each one as soon as its
        // peer has gone.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(settingsRequest) && openSettings_) openSettings_();
        });
    }
}

}  // namespace tessora
