#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tessora {

// Callbacks registered under tokens, called in the order they were added. For main-thread
// use. A callback may add or remove observers while it is being notified: one added then
// waits for the next notification, one removed then is not called again, not even later
// in the same round, and a callback that removes itself finishes its run unharmed.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // Tokens are never 0 and never reused by this list.
    Token add(Callback callback) {
        const Token token = nextToken_++;
        entries_.push_back(std::make_shared<Entry>(token, std::move(callback)));
        return token;
    }

    // Unknown or already removed tokens are ignored.
    void remove(Token token) {
        const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                        [token](const auto& candidate) { return candidate->token == token; });
        if (entry == entries_.end()) return;
        (*entry)->live = false;
        entries_.erase(entry);
    }

    void notify(Args... args) const {
        // The round works on its own copy, so that changes made by the callbacks neither
        // invalidate the walk nor destroy a callback while it runs.
        const std::vector<std::shared_ptr<Entry>> round = entries_;
        for (const auto& entry : round) {
            if (entry->live) entry->callback(args...);
        }
    }

private:
    struct Entry {
        Entry(Token token, Callback callback) : token(token), callback(std::move(callback)) {}
        Token token;
        Callback callback;
        bool live = true;
    };

    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 1;
};

}  // namespace tessora
