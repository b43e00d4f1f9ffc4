#pragma once

#include "support/Logger.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// Keeps every record in memory so that tests can read what was logged.
class CaptureLogSink : public LogSink {
public:
    void write(const LogRecord& record) override;
    bool wantsRevealed() const override { return true; }

    std::vector<LogRecord> records() const;
    // Redacted messages, as the persistent log shows them.
    std::vector<std::string> messages() const;
    // Both look at the redacted messages; count gives the number of records that match.
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

// Installs a capture sink on the shared logger at debug level for one scope.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& sink() { return *sink_; }

private:
    std::shared_ptr<CaptureLogSink> sink_;
    LogLevel previousLevel_;
};

}  // namespace tessora
