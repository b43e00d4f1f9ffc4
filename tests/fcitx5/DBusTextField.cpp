/*
 * Plays an application's text field against the input method daemon: keys go out as blocking D-Bus
 * calls, and edits come back as signals. A key the daemon takes changes nothing here by itself;
 * the text then changes only when a commit, delete or forwarded key is delivered, which needs the
 * Qt event loop to run. A key it leaves is typed locally at once. Both ways edit the same text and
 * caret, and a change is reported back so that the daemon's next decision rests on current text.
 */
#include "tests/fcitx5/DBusTextField.h"

#include "platform/xkb/XkbKeyCodes.h"
#include "platform/xkb/XkbLayout.h"
#include "platform/KeyCodes.h"
#include "support/Unicode.h"
#include "tests/qtloop/QtEventLoop.h"

#include <fcitx-utils/key.h>

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tessora::test {

namespace {

constexpr const char* service = "org.fcitx.Fcitx5";
constexpr std::uint32_t shiftState = 1;
// The framework's capability bit for a field that reports the text around its caret.
constexpr std::uint64_t surroundingTextCapability = 1 << 6;

// One entry of the name and value list that CreateInputContext takes, marshalled as a D-Bus
// structure of two strings.
struct StringPair {
    QString first;
    QString second;
};

QDBusArgument& operator<<(QDBusArgument& argument, const StringPair& pair) {
    argument.beginStructure();
    argument << pair.first << pair.second;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StringPair& pair) {
    argument.beginStructure();
    argument >> pair.first >> pair.second;
    argument.endStructure();
    return argument;
}

}  // namespace
}  // namespace tessora::test

// The macro specializes a Qt template, so it must stand outside the namespaces, and before open()
// puts the type in a QVariant.
Q_DECLARE_METATYPE(tessora::test::StringPair)

namespace tessora::test {

// The order matters: the types are registered before a call marshals them, the signals are
// connected by the constructor before the field gains focus, and the capability is declared before
// the first report of the still empty text.
std::unique_ptr<DBusTextField> DBusTextField::open(const std::string& busAddress, const QString& program) {
    qDBusRegisterMetaType<StringPair>();
    qDBusRegisterMetaType<QList<StringPair>>();
    // A connection of its own, as each application has: one shared by name would be closed
    // under the others by the first field to go.
    static int opened = 0;
    auto connection = QDBusConnection::connectToBus(QString::fromStdString(busAddress),
                                                    QStringLiteral("%1-%2").arg(program).arg(++opened));
    QDBusInterface inputMethod(service, "/org/freedesktop/portal/inputmethod", "org.fcitx.Fcitx.InputMethod1",
                               connection);
    const QDBusMessage created = inputMethod.call(
        "CreateInputContext", QVariant::fromValue(QList<StringPair>{{"program", program}, {"display", "x11:"}}));
    if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty()) return nullptr;
    const auto path = created.arguments().front().value<QDBusObjectPath>().path();
    auto context = std::make_unique<QDBusInterface>(service, path, "org.fcitx.Fcitx.InputContext1", connection);
    std::unique_ptr<DBusTextField> field(new DBusTextField(connection, std::move(context)));
    field->context_->call("SetCapability", QVariant::fromValue<qulonglong>(surroundingTextCapability));
    field->context_->call("FocusIn");
    field->report();
    return field;
}

DBusTextField::DBusTextField(QDBusConnection connection, std::unique_ptr<QDBusInterface> context)
    : connection_(std::move(connection)), context_(std::move(context)) {
    const QString path = context_->path();
    const QString interface = context_->interface();
    // QtDBus matches a slot by its parameter types, so these signatures must agree with what the
    // signals carry.
    connection_.connect(service, path, interface, "CommitString", this, SLOT(commitString(QString)));
    connection_.connect(service, path, interface, "DeleteSurroundingText", this,
                        SLOT(deleteSurroundingText(int, unsigned int)));
    connection_.connect(service, path, interface, "ForwardKey", this, SLOT(forwardKey(unsigned int, unsigned int, bool)));
}

DBusTextField::~DBusTextField() {
    // Must go out while the connection is still open.
    context_->call("DestroyIC");
    QDBusConnection::disconnectFromBus(connection_.name());
}

void DBusTextField::type(const std::string& text) {
    for (const auto& character : Unicode::graphemes(text)) {
        if (const auto stroke = usKeyOf(character)) key(*stroke);
    }
    settle();
}

void DBusTextField::press(const std::string& character) {
    if (const auto stroke = usKeyOf(character)) press(*stroke);
}

void DBusTextField::release(const std::string& character) {
    if (const auto stroke = usKeyOf(character)) send(*stroke, true);
}

void DBusTextField::tap(std::uint32_t sym, std::uint32_t code) {
    key({.sym = sym, .code = code});
    settle();
}

// The symbol comes from the character and the code from its US key, so "?" gives the question
// mark's symbol, the slash key's code and the shift state, with no Shift key event of its own.
// None for a character without a key, which type() then skips.
std::optional<DBusTextField::Key> DBusTextField::usKeyOf(const std::string& character) {
    static const auto us = XkbLayout::compile("us");
    const auto stroke = us->keyFor(character);
    if (!stroke) return std::nullopt;
    const std::uint32_t sym = stroke->keyCode == KeyCode::space
                                  ? FcitxKey_space
                                  : fcitx::Key::keySymFromUnicode(Unicode::scalars(character).front());
    return Key{.sym = sym,
               .code = XkbKeyCodes::toXkb(stroke->keyCode),
               .state = (stroke->flags & EventFlag::shift) ? shiftState : 0};
}

void DBusTextField::key(const Key& key) {
    press(key);
    QtEventLoop::runFor(secondsPerKey / 2);
    send(key, true);
    QtEventLoop::runFor(secondsPerKey / 2);
}

void DBusTextField::press(const Key& key) {
    if (!send(key, false)) typeSymbol(key.sym);
}

// Time is counted, not measured: 35 ms per event matches the half of secondsPerKey that key()
// waits. A failed call counts as not taken, so press() types the key itself.
bool DBusTextField::send(const Key& key, bool isRelease) {
    time_ += 35;
    const QDBusReply<bool> taken = context_->call("ProcessKeyEvent", key.sym, key.code, key.state, isRelease, time_);
    return taken.isValid() && taken.value();
}

bool DBusTextField::useInputMethod(const QString& name) {
    QDBusInterface controller(service, "/controller", "org.fcitx.Fcitx.Controller1", connection_);
    const QDBusMessage reply = controller.call("SetCurrentIM", name);
    settle();
    return reply.type() == QDBusMessage::ReplyMessage;
}

std::string DBusTextField::text() const { return QString::fromStdU32String(text_).toStdString(); }

void DBusTextField::settle(double seconds) { QtEventLoop::runFor(seconds); }

bool DBusTextField::waitUntil(const std::function<bool()>& condition, double seconds) {
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(static_cast<int>(seconds * 1000));
    while (!condition()) {
        if (!deadline.isActive()) return false;
        // Sleeps until an event comes; the running timer is one too, so the wait ends at the
        // deadline even on a silent bus.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void DBusTextField::commitString(const QString& text) { insert(text.toStdU32String()); }

// The offset counts from the caret: with the caret at 7, offset -6 and count 6 erase positions 1
// to 6 and leave the caret at 1. A range reaching outside the text is ignored whole.
void DBusTextField::deleteSurroundingText(int offset, unsigned int count) {
    const long start = static_cast<long>(cursor_) + offset;
    if (start < 0 || static_cast<std::size_t>(start) + count > text_.size()) return;
    text_.erase(static_cast<std::size_t>(start), count);
    // A caret inside the erased range lands on its start; one before it stays.
    if (cursor_ > static_cast<std::size_t>(start)) cursor_ = std::max<long>(start, static_cast<long>(cursor_) - count);
    report();
}

void DBusTextField::forwardKey(unsigned int sym, unsigned int, bool isRelease) {
    if (!isRelease) typeSymbol(sym);
}

void DBusTextField::typeSymbol(std::uint32_t sym) {
    if (sym == FcitxKey_BackSpace) {
        if (cursor_ == 0) return;
        text_.erase(--cursor_, 1);
        report();
        return;
    }
    const auto scalar = fcitx::Key::keySymToUnicode(static_cast<fcitx::KeySym>(sym));
    // Drops control characters and symbols with no character, such as a tapped Alt.
    if (scalar >= 0x20) insert(std::u32string(1, static_cast<char32_t>(scalar)));
}

void DBusTextField::insert(const std::u32string& text) {
    text_.insert(cursor_, text);
    cursor_ += text.size();
    report();
}

// Caret and anchor are equal, meaning no selection. The call does not wait for an answer, yet
// stays ahead of the next key because one connection keeps its messages in order.
void DBusTextField::report() {
    context_->call(QDBus::NoBlock, "SetSurroundingText", QString::fromStdU32String(text_),
                   static_cast<unsigned int>(cursor_), static_cast<unsigned int>(cursor_));
}

}  // namespace tessora::test
