#pragma once

#include "support/Logger.h"

#include <memory>
#include <string>
#include <vector>

namespace tessora {

// Keeps, for one scope, every message of the shared logger at debug level as the
// persistent log shows it: private arguments are never rendered in clear, so typed text
// cannot reach what it keeps.
class RedactedLogCapture {
public:
    RedactedLogCapture();
    ~RedactedLogCapture();
    RedactedLogCapture(const RedactedLogCapture&) = delete;
    RedactedLogCapture& operator=(const RedactedLogCapture&) = delete;

    std::vector<std::string> messages() const;

private:
    class Sink;

    std::shared_ptr<Sink> sink_;
    LogLevel previousLevel_;
};

}  // namespace tessora
