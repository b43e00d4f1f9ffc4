#pragma once

#include "support/Logger.h"

namespace tessora {

// The persistent log: one line per record on standard error (the journal keeps it when
// the program runs as a user service). Private arguments stay redacted.
class StderrLogSink : public LogSink {
public:
    void write(const LogRecord& record) override;
};

}  // namespace tessora
