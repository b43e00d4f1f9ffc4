#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QDBusInterface;

namespace tessora::test {

// A text field of an application that talks to the framework over D-Bus as the toolkits'
// modules do: an input context of its own, every key asked about before it is typed, its
// text and caret reported after each change, and what it is sent (commits, deletes around
// the caret, forwarded keys) applied to its text.
class DBusTextField : public QObject {
    Q_OBJECT

public:
    // A person's pace: from one key's press to the next, its release halfway.
    static constexpr double secondsPerKey = 0.07;

    // None when the framework does not answer on the bus.
    static std::unique_ptr<DBusTextField> open(const std::string& busAddress, const QString& program);
    ~DBusTextField() override;

    // Each character with the key that types it on US key caps, a person's pace apart.
    void type(const std::string& text);
    // The key of one character on US key caps pressed, and let go, on their own; the field
    // types it itself when the framework does not take the press, as a toolkit does. What
    // the framework sends back arrives through the event loop.
    void press(const std::string& character);
    void release(const std::string& character);
    // A modifier key tapped on its own, by its symbol and XKB keycode.
    void tap(std::uint32_t sym, std::uint32_t code);
    // Sets the input method of every field through the framework's controller.
    bool useInputMethod(const QString& name);
    std::string text() const;
    void settle(double seconds = 0.5);
    // Runs the event loop until the condition holds, looking again as soon as anything
    // arrives rather than at intervals; false after the time is up.
    bool waitUntil(const std::function<bool()>& condition, double seconds);

private slots:
    void commitString(const QString& text);
    void deleteSurroundingText(int offset, unsigned int count);
    void forwardKey(unsigned int sym, unsigned int state, bool isRelease);

private:
    struct Key {
        std::uint32_t sym = 0;
        std::uint32_t code = 0;  // XKB's
        std::uint32_t state = 0;
    };

    DBusTextField(QDBusConnection connection, std::unique_ptr<QDBusInterface> context);
    static std::optional<Key> usKeyOf(const std::string& character);
    void key(const Key& key);
    void press(const Key& key);
    bool send(const Key& key, bool isRelease);
    void typeSymbol(std::uint32_t sym);
    void insert(const std::u32string& text);
    void report();

    QDBusConnection connection_;
    std::unique_ptr<QDBusInterface> context_;
    std::u32string text_;
    std::size_t cursor_ = 0;  // in characters, as the framework counts
    std::uint32_t time_ = 0;
};

}  // namespace tessora::test
