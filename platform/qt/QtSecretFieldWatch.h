#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QDBusMessage;
class QDBusPendingCall;

namespace tessora {

// Follows the focus on the desktop's accessibility bus (AT-SPI), as screen readers and
// on-screen keyboards do, and tells which process's focused field takes a secret: one of
// the password-text role, which toolkits give a field whose text is hidden (a GTK entry
// with visibility off, a Qt line edit in password mode, a web page's password input). Qt
// applications and web pages describe their fields only while the desktop's accessibility
// is on; that is the user's setting, turned on only when they ask for it. Everything is asynchronous on the Qt event loop: no key waits for an application.
// Without an accessibility bus it says so once in the log, and password fields go unseen.
class QtSecretFieldWatch : public QObject {
    Q_OBJECT

public:
    // Told on every change: the process whose focused field takes a secret, or none.
    using Report = std::function<void(std::optional<std::int64_t> pid)>;

    // On the main thread, once the Qt application exists. Starts watching at once.
    explicit QtSecretFieldWatch(Report report);
    ~QtSecretFieldWatch() override;
    QtSecretFieldWatch(const QtSecretFieldWatch&) = delete;
    QtSecretFieldWatch& operator=(const QtSecretFieldWatch&) = delete;

    // The accessibility bus could not be reached (none runs, or no session bus to ask).
    bool isUnavailable() const { return unavailable_; }
    // The desktop's accessibility is off, so Qt applications and web pages hide which of
    // their fields take secrets (GTK describes its fields all the same).
    bool someApplicationsHideTheirFields() const { return accessibilityOff_; }
    // Turns the desktop's accessibility on, for every application and for good, as a
    // screen reader does: only when the user asks for it.
    void askEveryApplicationToDescribeItsFields();

private slots:
    void stateChanged(const QDBusMessage& message);
    void propertyChanged(const QDBusMessage& message);

private:
    struct FocusedObject {
        QString service;
        QString path;
        bool operator==(const FocusedObject&) const = default;
    };

    void askForAddress();
    void connectTo(const QString& address);
    void listen();
    void registerEvent(const QString& event);
    void readAccessibilitySwitch();
    void noBus(const QString& reason);
    void readRole(std::uint64_t generation);
    void readProcess(std::uint64_t generation);
    void report(std::optional<std::int64_t> pid);
    bool isCurrent(std::uint64_t generation) const { return generation == generation_ && focused_; }
    void whenAnswered(const QDBusPendingCall& call, std::function<void(const QDBusMessage& reply)> answered);

    Report report_;
    QDBusConnection bus_;
    std::optional<FocusedObject> focused_;
    std::uint64_t generation_ = 0;
    std::optional<std::int64_t> reported_;
    bool unavailable_ = false;
    bool accessibilityOff_ = false;
};

}  // namespace tessora
