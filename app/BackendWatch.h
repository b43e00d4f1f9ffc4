#pragma once

#include "app/BackendChoice.h"

#include <QDBusServiceWatcher>
#include <QObject>
#include <QTimer>

#include <functional>

namespace tessora {

// Notices when the part that should watch the keys is no longer the one that does: the
// session's Fcitx 5 quit or came, or its addon gained its first application or lost its
// last. Only looks: it never starts the framework. Main thread only.
class BackendWatch : public QObject {
    Q_OBJECT
public:
    BackendWatch(BackendChoice::Watcher current, std::function<void()> changed);

private slots:
    void lookSoon();
    void frameworkChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    void look();

    BackendChoice::Watcher current_;
    std::function<void()> changed_;
    QDBusServiceWatcher framework_;
    QTimer settle_;
    bool doubting_ = false;
};

}  // namespace tessora
