#include "support/StderrLogSink.h"

#include <cstdio>

namespace tessora {

void StderrLogSink::write(const LogRecord& record) {
    // One fwrite per record keeps lines from other writers out of the middle of ours.
    const std::string line = fmt::format("tessora[{}] {}\n", logLevelName(record.level), record.message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace tessora
