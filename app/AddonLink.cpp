#include "app/AddonLink.h"

#include "support/Logger.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace tessora {

namespace {

const QString service = QStringLiteral("org.fcitx.Fcitx5");
const QString path = QStringLiteral("/com/tessora/Addon");
const QString interface = QStringLiteral("com.tessora.Addon1");
constexpr int answerWait = 1000;  // ms: the addon answers from the framework's loop at once

QDBusMessage callTo(const QString& method, const QVariantList& arguments = {}) {
    auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return message;
}

}  // namespace

std::unique_ptr<AddonLink> AddonLink::find() {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return nullptr;
    const QDBusReply<bool> answer = bus.call(callTo(QStringLiteral("Paused")), QDBus::Block, answerWait);
    if (!answer.isValid()) return nullptr;
    return std::unique_ptr<AddonLink>(new AddonLink(bus));
}

AddonLink::AddonLink(QDBusConnection bus) : bus_(std::move(bus)) {
    bus_.connect(service, path, interface, QStringLiteral("Started"), this, SLOT(attach()));
    bus_.connect(service, path, interface, QStringLiteral("PausedChanged"), this, SIGNAL(pausedChanged(bool)));
    bus_.connect(service, path, interface, QStringLiteral("LayoutChanged"), this, SLOT(takeLayout(QString)));
    bus_.connect(service, path, interface, QStringLiteral("Toast"), this, SIGNAL(toast(QString, QString)));
    attach();
}

void AddonLink::attach() {
    call(QStringLiteral("Attach"));
    const QDBusReply<QString> layout = bus_.call(callTo(QStringLiteral("CurrentLayout")), QDBus::Block, answerWait);
    if (layout.isValid()) layout_ = layout.value();
}

bool AddonLink::paused() const {
    const QDBusReply<bool> answer = bus_.call(callTo(QStringLiteral("Paused")), QDBus::Block, answerWait);
    return answer.isValid() && answer.value();
}

void AddonLink::setPaused(bool paused) { call(QStringLiteral("SetPaused"), {paused}); }

void AddonLink::reloadSettings() { call(QStringLiteral("ReloadSettings")); }

void AddonLink::takeLayout(const QString& layout) { layout_ = layout; }

bool AddonLink::call(const QString& method, const QVariantList& arguments) const {
    const QDBusMessage answer = bus_.call(callTo(method, arguments), QDBus::Block, answerWait);
    if (answer.type() != QDBusMessage::ErrorMessage) return true;
    logger().error("the input method addon did not take {}: {}", method.toStdString(),
                   answer.errorMessage().toStdString());
    return false;
}

}  // namespace tessora
