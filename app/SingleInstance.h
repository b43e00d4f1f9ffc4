#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

namespace tessora {

// One Tessora per user and display: the first to start listens on a local socket only its
// user can reach, and a later start finds it there, hands it what it was asked for (open
// the settings) and ends, instead of fighting it for the keyboard.
class SingleInstance : public QObject {
public:
    // Where the instance of this user on this display listens: in a folder of the user's
    // alone, so that nobody else can take the name first; empty when there is none.
    static QString socketPath();
    // True when a running instance answered; it has been asked to open its settings when
    // openSettings is set. Needs no event loop.
    static bool handToRunning(bool openSettings);

    // Listens for later starts until destroyed; a start that asks for the settings runs
    // openSettings. False when the socket cannot be made.
    bool listen(std::function<void()> openSettings);

private:
    void answer();

    QLocalServer server_;
    std::function<void()> openSettings_;
};

}  // namespace tessora
