/*
 * Talks to the addon through blocking session bus calls, each waiting at most a second, and hears
 * from it through bus signals. find() makes a link only after the addon has answered once; the
 * constructor then subscribes to the signals and attaches, and a Started signal attaches again.
 * The layout is kept from attach() and later LayoutChanged signals, while the pause and the layout
 * count are asked for anew at each call.
 */
#include "app/AddonLink.h"

#include "support/AttachKey.h"
#include "support/Logger.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace tessora {

namespace {

const QString service = AddonLink::serviceName();
const QString path = AddonLink::objectPath();
const QString interface = AddonLink::interfaceName();
constexpr int answerWait = 1000;  // ms: the addon answers from the framework's loop at once

// Asking must never start the framework: the bus would start fcitx5 from its service file,
// and fcitx5 sets the X server's keyboard to its own idea of it.
QDBusMessage callTo(const QString& method, const QVariantList& arguments = {}) {
    auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    return message;
}

}  // namespace

std::optional<bool> AddonLink::ask() {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return std::nullopt;
    // An error, a timeout or a reply of another type makes the answer invalid, so all of them
    // count as no addon.
    const QDBusReply<bool> answer = bus.call(callTo(QStringLiteral("Serving")), QDBus::Block, answerWait);
    if (!answer.isValid()) return std::nullopt;
    return answer.value();
}

std::unique_ptr<AddonLink> AddonLink::find() {
    // Tests that an answer came, not what it was: an addon that answers false still gets a link.
    if (!ask()) return nullptr;
    return std::unique_ptr<AddonLink>(new AddonLink(QDBusConnection::sessionBus()));
}

AddonLink::AddonLink(QDBusConnection bus) : bus_(std::move(bus)) {
    // The subscriptions come before attach() because the addon sends its queued notices as soon as
    // it accepts the key; subscribing later could lose them.
    bus_.connect(service, path, interface, QStringLiteral("Started"), this, SLOT(attach()));
    bus_.connect(service, path, interface, QStringLiteral("PausedChanged"), this, SIGNAL(pausedChanged(bool)));
    bus_.connect(service, path, interface, QStringLiteral("LayoutChanged"), this, SLOT(takeLayout(QString)));
    bus_.connect(service, path, interface, QStringLiteral("Toast"), this, SIGNAL(toast(QString, QString)));
    bus_.connect(service, path, interface, QStringLiteral("FileNotice"), this,
                 SLOT(takeFileNotice(uint, QString, QString, QString)));
    attach();
}

// The key is new at each start of the framework, so it is read again each time.
void AddonLink::attach() {
    const auto key = AttachKey::read();
    if (!key) logger().error("the input method addon's attach key cannot be read; its toasts will not show");
    call(QStringLiteral("Attach"), {QString::fromStdString(key.value_or(""))});
    // Asked even when attaching failed, since this call needs no key. An invalid answer keeps the
    // layout known before.
    const QDBusReply<QString> layout = bus_.call(callTo(QStringLiteral("CurrentLayout")), QDBus::Block, answerWait);
    if (layout.isValid()) layout_ = layout.value();
}

bool AddonLink::paused() const {
    const QDBusReply<bool> answer = bus_.call(callTo(QStringLiteral("Paused")), QDBus::Block, answerWait);
    // No answer reads as not paused.
    return answer.isValid() && answer.value();
}

int AddonLink::layoutCount() const {
    const QDBusReply<int> answer = bus_.call(callTo(QStringLiteral("LayoutCount")), QDBus::Block, answerWait);
    return answer.isValid() ? answer.value() : 0;
}

void AddonLink::setPaused(bool paused) { call(QStringLiteral("SetPaused"), {paused}); }

void AddonLink::reloadSettings() { call(QStringLiteral("ReloadSettings")); }

void AddonLink::takeLayout(const QString& layout) { layout_ = layout; }

void AddonLink::takeFileNotice(uint kind, const QString& description, const QString& file, const QString& copy) {
    // The kind crosses the bus as a plain number, so one above the highest accepted kind is
    // dropped before the cast.
    if (kind > static_cast<uint>(StoreFileNotice::Kind::stuck)) return;
    emit fileNotice({.kind = static_cast<StoreFileNotice::Kind>(kind),
                     .description = description.toStdString(),
                     .file = file.toStdString(),
                     .copy = copy.toStdString()});
}


bool AddonLink::call(const QString& method, const QVariantList& arguments) const {
    const QDBusMessage answer = bus_.call(callTo(method, arguments), QDBus::Block, answerWait);
    // A timeout also comes back as an error message, so this one test covers both refused and
    // unanswered calls.
    if (answer.type() != QDBusMessage::ErrorMessage) return true;
    logger().error("the input method addon did not take {}: {}", method.toStdString(),
                   answer.errorMessage().toStdString());
    return false;
}

}  // namespace tessora
