#include "app/BackendWatch.h"

#include "app/AddonLink.h"

#include <QDBusConnection>

namespace tessora {

namespace {

// One look once a signal's news has settled.
constexpr int settleMilliseconds = 200;
// A framework that quits may be one restarting (`fcitx5 -r`), whose successor takes the
// name soon after: long enough for that, short enough to take over within a second.
constexpr int quitMilliseconds = 600;
// A framework that (re)starts takes its name before the addon offers itself, which it
// announces, and the applications come back to it one by one: a change seen then is looked
// at again after this long before the program changes parts, so that a restart of fcitx5
// does not bounce it from one part to the other and back.
constexpr int doubtMilliseconds = 3000;

}  // namespace

BackendWatch::BackendWatch(BackendChoice::Watcher current, std::function<void()> changed)
    : current_(current),
      changed_(std::move(changed)),
      framework_(AddonLink::serviceName(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange) {
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, [this] { look(); });
    connect(&framework_, &QDBusServiceWatcher::serviceOwnerChanged, this, &BackendWatch::frameworkChanged);
    auto bus = QDBusConnection::sessionBus();
    for (const auto* signal : {"Started", "ServingChanged"}) {
        bus.connect(AddonLink::serviceName(), AddonLink::objectPath(), AddonLink::interfaceName(),
                    QString::fromLatin1(signal), this, SLOT(lookSoon()));
    }
    // What changed between the choice and now (the program's start takes a moment) was told
    // to nobody.
    lookSoon();
}

void BackendWatch::lookSoon() { settle_.start(settleMilliseconds); }

void BackendWatch::frameworkChanged(const QString&, const QString&, const QString& newOwner) {
    settle_.start(newOwner.isEmpty() ? quitMilliseconds : doubtMilliseconds);
}

// Taking the keyboard from an addon that still runs waits for a second look: a framework
// just restarted has no applications yet.
void BackendWatch::look() {
    const auto serving = AddonLink::ask();
    const auto facts = BackendChoice::sessionFacts(serving.has_value(), serving.value_or(false));
    if (BackendChoice::from(facts).watcher() == current_) {
        doubting_ = false;
        return;
    }
    if (current_ == BackendChoice::Watcher::addon && serving.has_value() && !doubting_) {
        doubting_ = true;
        settle_.start(doubtMilliseconds);
        return;
    }
    doubting_ = false;
    if (changed_) changed_();
}

}  // namespace tessora
