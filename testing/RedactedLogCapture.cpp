/*
 * Registers a sink with the shared logger on construction and undoes that on destruction, so the
 * captured messages span the object's life.
 */
#include "testing/RedactedLogCapture.h"

#include <mutex>

namespace tessora {

// Background queues log too, hence the lock.
class RedactedLogCapture::Sink : public LogSink {
public:
    void write(const LogRecord& record) override {
        std::lock_guard lock(mutex_);
        messages_.push_back(record.message);
    }

    // Returns a copy made under the lock, so a caller can walk it while other threads log.
    std::vector<std::string> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

// The previous level is read before the body changes it.
RedactedLogCapture::RedactedLogCapture()
    : sink_(std::make_shared<Sink>()), previousLevel_(logger().minimumLevel()) {
    logger().setMinimumLevel(LogLevel::debug);
    logger().addSink(sink_);
}

RedactedLogCapture::~RedactedLogCapture() {
    logger().removeSink(sink_);
    logger().setMinimumLevel(previousLevel_);
}

std::vector<std::string> RedactedLogCapture::messages() const { return sink_->messages(); }

}  // namespace tessora
