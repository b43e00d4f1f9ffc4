#pragma once

#include "support/Logger.h"

namespace tessora {

// The program's log inside the framework goes to the framework's own, under the category
// "tessora", where its log rules show or hide it. Private arguments stay redacted.
class Fcitx5LogSink : public LogSink {
public:
    void write(const LogRecord& record) override;
};

}  // namespace tessora
