#pragma once

#include "platform/ToastPresenter.h"

#include <mutex>
#include <string>
#include <vector>

namespace tessora::test {

// Remembers every message it was asked to show, in English with its argument in place,
// from any thread.
class RecordingToastPresenter : public ToastPresenter {
public:
    void show(const std::string& text, const std::string& argument) override {
        std::string message = text;
        if (const auto at = message.find("%1"); at != std::string::npos) message.replace(at, 2, argument);
        std::lock_guard guard(mutex_);
        messages_.push_back(std::move(message));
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
