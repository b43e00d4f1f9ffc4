/*
 * Copies records into a vector under a mutex and hands out copies, so results stay valid while
 * other threads log. The scoped capture shares ownership of its sink with the logger while it is
 * registered.
 */
#include "support/CaptureLogSink.h"

#include <algorithm>

namespace tessora {

void CaptureLogSink::write(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> CaptureLogSink::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> CaptureLogSink::messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> messages;
    messages.reserve(records_.size());
    for (const auto& record : records_) messages.push_back(record.message);
    return messages;
}

// Takes no lock itself: count locks the mutex, which is not recursive.
bool CaptureLogSink::contains(std::string_view fragment) const { return count(fragment) > 0; }

std::size_t CaptureLogSink::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const LogRecord& record) {
        return record.message.find(fragment) != std::string::npos;
    }));
}

void CaptureLogSink::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

// The old level is saved before the body lowers it, so nested captures must end in reverse order
// to restore it correctly.
ScopedLogCapture::ScopedLogCapture()
    : sink_(std::make_shared<CaptureLogSink>()), previousLevel_(logger().minimumLevel()) {
    logger().addSink(sink_);
    logger().setMinimumLevel(LogLevel::debug);
}

ScopedLogCapture::~ScopedLogCapture() {
    logger().removeSink(sink_);
    logger().setMinimumLevel(previousLevel_);
}

}  // namespace tessora
