#include "support/Logger.h"

#include <exception>
#include <utility>

namespace tessora {

namespace {
thread_local bool revealingPrivate = false;
}

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return "debug";
        case LogLevel::info: return "info";
        case LogLevel::notice: return "default";
        case LogLevel::error: return "error";
    }
    return "unknown";
}

Logger& Logger::shared() {
    // Never destroyed: objects torn down at exit may still log.
    static Logger* const instance = new Logger;
    return *instance;
}

void Logger::addSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Logger::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    std::erase(sinks_, sink);
}

void Logger::setMinimumLevel(LogLevel level) { minimumLevel_.store(level, std::memory_order_relaxed); }

LogLevel Logger::minimumLevel() const { return minimumLevel_.load(std::memory_order_relaxed); }

bool Logger::isEnabled(LogLevel level) const { return level >= minimumLevel(); }

bool Logger::revealing() { return revealingPrivate; }

std::string Logger::render(bool reveal, fmt::string_view format, fmt::format_args args) {
    const bool outer = std::exchange(revealingPrivate, reveal);
    std::string text;
    try {
        text = fmt::vformat(format, args);
    } catch (const std::exception&) {
        // A formatter that throws must not take the caller down; the bare format string
        // still says what happened without any argument in it.
        text.assign(format.data(), format.size());
    }
    revealingPrivate = outer;
    return text;
}

}  // namespace tessora
