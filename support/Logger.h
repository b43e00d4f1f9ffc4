/*
 * Turns a format string and its arguments into one record and hands it to the registered sinks in
 * the order they were added. A call passes the level check, then renders the redacted text, and
 * renders a second, revealed text only once a sink wants it. Private arguments choose between the
 * two through a flag that their formatter reads while rendering.
 */
#pragma once

#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessora {

// The order matters: isEnabled compares levels with >=, so a minimum of notice lets notice and
// error through.
enum class LogLevel { debug, info, notice, error };  // notice is the system log's "default"

std::string_view logLevelName(LogLevel level);

// Wraps an argument the persistent log must not show: it reads "<private>" there.
template <class T>
struct Private {
    // Only a reference, so the wrapper must not outlive the value; use it directly as a log
    // argument.
    const T& value;
};
template <class T>
Private<T> privately(const T& value) {
    return Private<T>{value};
}

struct LogRecord {
    LogLevel level;
    std::string message;   // private arguments redacted
    std::string revealed;  // private arguments shown; only built for sinks that ask for it
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
    virtual bool wantsRevealed() const { return false; }
};

// The one logger of the program: subsystem "com.tessora.app", category "main".
class Logger {
public:
    static constexpr std::string_view subsystem = "com.tessora.app";
    static constexpr std::string_view category = "main";

    static Logger& shared();

    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const std::shared_ptr<LogSink>& sink);
    void setMinimumLevel(LogLevel level);
    LogLevel minimumLevel() const;
    bool isEnabled(LogLevel level) const;

    template <class... Args>
    void log(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (!isEnabled(level)) return;
        const fmt::string_view text = format;
        // The arguments are passed as lvalues, not forwarded, because the lambda may run twice and
        // both renderings need them intact.
        write(level, [&](bool reveal) { return render(reveal, text, fmt::make_format_args(args...)); });
    }
    template <class... Args>
    void debug(fmt::format_string<Args...> format, Args&&... args) {
        log(LogLevel::debug, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) {
        log(LogLevel::info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void notice(fmt::format_string<Args...> format, Args&&... args) {
        log(LogLevel::notice, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) {
        log(LogLevel::error, format, std::forward<Args>(args)...);
    }

    // True while a Private argument is being formatted for a sink that sees it in clear.
    static bool revealing();

private:
    template <class Render>
    void write(LogLevel level, Render&& render) {
        // Held while the sinks write, which keeps records in the same order for all of them. The
        // mutex is not recursive, so a sink must not log an enabled message or add and remove
        // sinks from its write.
        std::lock_guard lock(mutex_);
        if (sinks_.empty()) return;
        LogRecord record{level, render(false), {}};
        bool revealedBuilt = false;
        for (const auto& sink : sinks_) {
            // With sinks A, B and C where B and C want it, A gets an empty revealed text, B
            // triggers the rendering and C reuses it.
            if (sink->wantsRevealed() && !revealedBuilt) {
                record.revealed = render(true);
                revealedBuilt = true;
            }
            sink->write(record);
        }
    }
    static std::string render(bool reveal, fmt::string_view format, fmt::format_args args);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
    // Atomic so that a disabled message is dropped without taking the mutex.
    std::atomic<LogLevel> minimumLevel_ = LogLevel::info;
};

inline Logger& logger() { return Logger::shared(); }

}  // namespace tessora

// Inheriting the formatter of T lets a wrapped value take the same format specification as a bare
// one; the redacted form ignores it.
template <class T>
struct fmt::formatter<tessora::Private<T>> : fmt::formatter<T> {
    template <class Context>
    auto format(const tessora::Private<T>& p, Context& ctx) const {
        if (!tessora::Logger::revealing()) return fmt::format_to(ctx.out(), "<private>");
        return fmt::formatter<T>::format(p.value, ctx);
    }
};
