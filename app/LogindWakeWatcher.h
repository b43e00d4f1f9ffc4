#pragma once

#include <QObject>

#include <functional>

namespace tessora {

// Hears from systemd-logind that the machine has woken from sleep: its PrepareForSleep
// signal with false. Without a system bus, or without logind on it, there is no such
// notice; that is said once in the log and the program goes on.
class LogindWakeWatcher : public QObject {
    Q_OBJECT
public:
    explicit LogindWakeWatcher(std::function<void()> woke);
    bool isWatching() const { return watching_; }

private slots:
    void prepareForSleep(bool starting);

private:
    std::function<void()> woke_;
    bool watching_ = false;
};

}  // namespace tessora
