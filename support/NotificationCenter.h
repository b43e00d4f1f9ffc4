#pragma once

#include "support/CallbackList.h"

#include <functional>
#include <string>
#include <string_view>

namespace tessora {

// Named notifications within the process, without payload: one part posts a name, the
// parts that observe that name are called at once, in the order they began observing.
// For main-thread use. Observers may be added or removed from inside a notification; see
// CallbackList for what that means.
class NotificationCenter {
public:
    using Observer = std::function<void()>;
    using Token = CallbackList<std::string_view>::Token;

    // The process's default center, which the application's parts share.
    static NotificationCenter& shared();

    void post(std::string_view name);
    Token addObserver(std::string name, Observer observer);
    // Unknown or already removed tokens are ignored.
    void removeObserver(Token token);

private:
    CallbackList<std::string_view> observers_;
};

}  // namespace tessora
