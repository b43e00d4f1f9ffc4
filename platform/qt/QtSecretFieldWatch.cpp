/*
 * Follows the keyboard focus over the accessibility bus and reports the process id behind a
 * focused password field, or nullopt when the focused field is none. The bus address comes from
 * the environment or else from the session's launcher; once connected, the code subscribes to
 * focus and role events. Such an event on the focused object starts a chain of asynchronous calls,
 * first for the role, then for the process id. generation_ goes up with each new chain and when
 * the focus is lost, and answers are checked against it before they count.
 */
#include "platform/qt/QtSecretFieldWatch.h"

#include "support/Logger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace tessora {

namespace {

const QString connectionName = QStringLiteral("tessora-accessibility");
const QString eventInterface = QStringLiteral("org.a11y.atspi.Event.Object");
const QString launcherService = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString focusedState = QStringLiteral("focused");
const QString roleProperty = QStringLiteral("accessible-role");

// The role toolkits give a field whose text is hidden.
constexpr std::uint32_t passwordTextRole = 40;

}  // namespace

QtSecretFieldWatch::QtSecretFieldWatch(Report report) : report_(std::move(report)), bus_(connectionName) {
    const QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (!address.isEmpty()) {
        connectTo(address);
    } else {
        askForAddress();
    }
}

// Qt keeps named connections in a registry of its own, so this one has to be closed by name;
// letting go of bus_ would leave it open.
QtSecretFieldWatch::~QtSecretFieldWatch() { QDBusConnection::disconnectFromBus(connectionName); }

// The session's bus launcher starts the accessibility bus when it is asked for it.
void QtSecretFieldWatch::askForAddress() {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) return noBus(QStringLiteral("no session bus to ask for it"));
    const auto call = QDBusMessage::createMethodCall(launcherService, launcherPath, launcherService,
                                                     QStringLiteral("GetAddress"));
    whenAnswered(session.asyncCall(call), [this](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return noBus(reply.errorMessage());
        }
        connectTo(reply.arguments().front().toString());
    });
}

void QtSecretFieldWatch::connectTo(const QString& address) {
    bus_ = QDBusConnection::connectToBus(address, connectionName);
    if (!bus_.isConnected()) return noBus(bus_.lastError().message());
    listen();
    readAccessibilitySwitch();
    logger().info("accessibility bus: watching for password fields");
}

// Applications send their events only once someone has asked the registry for them.
void QtSecretFieldWatch::listen() {
    // The empty service and path match signals from any sender and any object, since every
    // application sends events for its own fields.
    bus_.connect(QString(), QString(), eventInterface, QStringLiteral("StateChanged"), this,
                 SLOT(stateChanged(QDBusMessage)));
    bus_.connect(QString(), QString(), eventInterface, QStringLiteral("PropertyChange"), this,
                 SLOT(propertyChanged(QDBusMessage)));
    registerEvent(QStringLiteral("object:state-changed:focused"));
    registerEvent(QStringLiteral("object:property-change:accessible-role"));
}

void QtSecretFieldWatch::registerEvent(const QString& event) {
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                               QStringLiteral("/org/a11y/atspi/registry"),
                                               QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    call << event;
    bus_.asyncCall(call);
}

void QtSecretFieldWatch::readAccessibilitySwitch() {
    auto read = QDBusMessage::createMethodCall(launcherService, launcherPath, propertiesInterface, QStringLiteral("Get"));
    read << statusInterface << QStringLiteral("IsEnabled");
    // The switch belongs to the launcher on the session bus, not to bus_. If the read fails,
    // accessibilityOff_ keeps its value.
    whenAnswered(QDBusConnection::sessionBus().asyncCall(read), [this](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        // Get returns the property wrapped in a D-Bus variant, which has to be unwrapped before
        // toBool can read it.
        accessibilityOff_ = !reply.arguments().front().value<QDBusVariant>().variant().toBool();
        if (accessibilityOff_) {
            logger().notice("accessibility is off: Qt applications and web pages do not tell their password fields");
        }
    });
}

void QtSecretFieldWatch::askEveryApplicationToDescribeItsFields() {
    auto write = QDBusMessage::createMethodCall(launcherService, launcherPath, propertiesInterface, QStringLiteral("Set"));
    // Set expects its value as a variant; a bare bool would give the call a different signature.
    write << statusInterface << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(true));
    QDBusConnection::sessionBus().asyncCall(write);
    accessibilityOff_ = false;
    logger().info("accessibility turned on, as the user asked");
}

// Reached when there is no session bus, when the launcher gives no address or when connecting
// fails. No new attempt follows from here.
void QtSecretFieldWatch::noBus(const QString& reason) {
    unavailable_ = true;
    logger().notice("no accessibility bus ({}): password fields are not recognised, only password prompts that hold the keyboard",
                    reason.toStdString());
}

void QtSecretFieldWatch::stateChanged(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (arguments.size() < 2 || arguments[0].toString() != focusedState) return;
    // An object path is unique only within one application, so the sender's bus name is kept with
    // it.
    const FocusedObject object{message.service(), message.path()};
    if (arguments[1].toInt() != 0) {
        focused_ = object;
        readRole(++generation_);
    } else if (focused_ == object) {
        focused_.reset();
        // Outdates any role or process answer still on its way, which could otherwise report a
        // password field after the focus has left it.
        ++generation_;
        report(std::nullopt);
    }
}

// A field can change its role while focused (a "show password" switch).
void QtSecretFieldWatch::propertyChanged(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (arguments.isEmpty() || arguments[0].toString() != roleProperty) return;
    // With nothing focused the comparison is false, so readRole always finds focused_ set. The new
    // generation also outdates a role read begun before the change.
    if (focused_ == FocusedObject{message.service(), message.path()}) readRole(++generation_);
}

// Needs focused_ to be set. If one field's read runs as generation 5 and the focus moves on, the
// next runs as 6, and the late answer to 5 is dropped.
void QtSecretFieldWatch::readRole(std::uint64_t generation) {
    const auto call = QDBusMessage::createMethodCall(focused_->service, focused_->path,
                                                     QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRole"));
    whenAnswered(bus_.asyncCall(call), [this, generation](const QDBusMessage& reply) {
        if (!isCurrent(generation)) return;
        // An error or an empty reply counts as no password field.
        const bool secret = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                            reply.arguments().front().toUInt() == passwordTextRole;
        if (secret) {
            readProcess(generation);
        } else {
            report(std::nullopt);
        }
    });
}

// The name in focused_ was given out by the accessibility bus, so that bus's own daemon is asked;
// on the session bus the same name could belong to another process.
void QtSecretFieldWatch::readProcess(std::uint64_t generation) {
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                               QStringLiteral("org.freedesktop.DBus"),
                                               QStringLiteral("GetConnectionUnixProcessID"));
    call << focused_->service;
    whenAnswered(bus_.asyncCall(call), [this, generation](const QDBusMessage& reply) {
        if (!isCurrent(generation)) return;
        const bool known = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
        // A secret field of an unknown process still counts, in whichever application is in front.
        report(known ? static_cast<std::int64_t>(reply.arguments().front().toUInt()) : 0);
    });
}

void QtSecretFieldWatch::report(std::optional<std::int64_t> pid) {
    // Passes on changes only: a role read again with the same result, or a move between two
    // password fields of process 4321 with no loss reported between them, does not call report_
    // again.
    if (pid == reported_) return;
    reported_ = pid;
    logger().debug("accessibility bus: {}", pid ? "a password field has the focus" : "the focused field is no password field");
    report_(pid);
}

// Runs answered once the call finishes. Failed calls come through here too, as error messages,
// which is why the callers check the reply's type.
void QtSecretFieldWatch::whenAnswered(const QDBusPendingCall& call,
                                      std::function<void(const QDBusMessage& reply)> answered) {
    // As a child of this object the watcher goes when it goes, so no answer reaches a destroyed
    // watch.
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                answered(finished->reply());
                // Deleted later because the watcher is still emitting its own signal here.
                finished->deleteLater();
            });
}

}  // namespace tessora
