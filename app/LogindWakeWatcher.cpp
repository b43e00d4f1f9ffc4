/*
 * Subscribes to logind's sleep signal on the system bus and runs the callback given at
 * construction once a sleep is over.
 */
#include "app/LogindWakeWatcher.h"

#include "support/Logger.h"

#include <QDBusConnection>

namespace tessora {

LogindWakeWatcher::LogindWakeWatcher(std::function<void()> woke) : woke_(std::move(woke)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    watching_ = bus.isConnected() &&
                bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                            this, SLOT(prepareForSleep(bool)));
    if (!watching_) logger().info("no system bus: waking from sleep goes unnoticed");
}

// The signal comes before a sleep with true, which is passed over, and after it with false.
void LogindWakeWatcher::prepareForSleep(bool starting) {
    if (!starting) woke_();
}

}  // namespace tessora
