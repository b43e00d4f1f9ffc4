#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

struct xcb_connection_t;

namespace tessora {

// Brings Qt up to date with the X server. Qt reads its connection on a thread of its own,
// so events the server sent a moment ago (another client took the clipboard) may not have
// reached Qt yet. The fence changes a property of a window of its own on Qt's connection:
// the server's notice of that comes after every event it sent before, so once Qt has handed
// the notice out, Qt has seen them all. Without Qt on X it only processes what is pending.
class QtServerFence : public QAbstractNativeEventFilter {
public:
    static constexpr double timeLimit = 1.0;

    // On the main thread, once the Qt application exists; to go before it.
    QtServerFence();
    ~QtServerFence() override;
    QtServerFence(const QtServerFence&) = delete;
    QtServerFence& operator=(const QtServerFence&) = delete;

    // Returns once Qt has handed out every event the server sent before the call, or after
    // timeLimit, which only a server that stopped answering takes.
    void pass();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t property_ = 0;
    std::uint64_t sent_ = 0;
    std::uint64_t returned_ = 0;
};

}  // namespace tessora
