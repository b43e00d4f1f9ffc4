#include "app/BackendWatch.h"

#include "app/AddonLink.h"

#include <QDBusConnection>

namespace tessora {

namespace {

// The framework takes its name on the bus before the addon offers itself, and a quitting
// one may take a moment to let go of it: one look once things have settled.
constexpr int settleMilliseconds = 200;

}  // namespace

BackendWatch::BackendWatch(BackendChoice::Watcher current, std::function<void()> changed)
    : current_(current),
      changed_(std::move(changed)),
      framework_(AddonLink::serviceName(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { look(); });
    connect(&framework_, &QDBusServiceWatcher::serviceOwnerChanged, this, &BackendWatch::lookSoon);
    auto bus = QDBusConnection::sessionBus();
    for (const auto* signal : {"Started", "ServingChanged"}) {
        bus.connect(AddonLink::serviceName(), AddonLink::objectPath(), AddonLink::interfaceName(),
                    QString::fromLatin1(signal), this, SLOT(lookSoon()));
    }
}

void BackendWatch::lookSoon() { settle_.start(); }

void BackendWatch::look() {
    const auto serving = AddonLink::ask();
    const auto facts = BackendChoice::sessionFacts(serving.has_value(), serving.value_or(false));
    if (BackendChoice::from(facts).watcher() != current_ && changed_) changed_();
}

}  // namespace tessora
