/*
 * Queues notices under a lock while there is no listener, then hands them over with the lock
 * released.
 */
#include "support/StoreFileNotices.h"

#include <utility>

namespace tessora {

StoreFileNotices& StoreFileNotices::process() {
    static StoreFileNotices notices;
    return notices;
}

void StoreFileNotices::post(StoreFileNotice notice) {
    Listener listener;
    {
        std::lock_guard guard(mutex_);
        if (!listener_) {
            waiting_.push_back(std::move(notice));
            return;
        }
        // Copied so the call below runs unlocked; a listener that itself called post or listen
        // would otherwise deadlock on mutex_.
        listener = listener_;
    }
    listener(notice);
}

void StoreFileNotices::listen(Listener listener) {
    std::vector<StoreFileNotice> waiting;
    {
        std::lock_guard guard(mutex_);
        listener_ = listener;
        if (listener_) waiting.swap(waiting_);
    }
    for (const StoreFileNotice& notice : waiting) listener(notice);
}

}  // namespace tessora
