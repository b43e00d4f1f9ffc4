#pragma once

#include "platform/ToastPresenter.h"

#include <mutex>
#include <string>
#include <vector>

namespace tessora::test {

// Remembers every message it was asked to show, from any thread.
class RecordingToastPresenter : public ToastPresenter {
public:
    void show(const std::string& message) override {
        std::lock_guard guard(mutex_);
        messages_.push_back(message);
    }
    std::vector<std::string> messages() const {
        std::lock_guard guard(mutex_);
        return messages_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

}  // namespace tessora::test
