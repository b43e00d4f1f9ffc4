/*
 * Passes each log record's message on to the framework's log under a single category, with the
 * framework's level chosen from the record's own.
 */
#include "platform/fcitx5/Fcitx5LogSink.h"

#include <fcitx-utils/log.h>

namespace tessora {

namespace {

FCITX_DEFINE_LOG_CATEGORY(tessoraLog, "tessora");

}  // namespace

void Fcitx5LogSink::write(const LogRecord& record) {
    switch (record.level) {
        case LogLevel::debug: FCITX_LOGC(tessoraLog, Debug) << record.message; break;
        case LogLevel::info:
        // The framework has no notice level, so both go out as Info.
        case LogLevel::notice: FCITX_LOGC(tessoraLog, Info) << record.message; break;
        case LogLevel::error: FCITX_LOGC(tessoraLog, Error) << record.message; break;
    }
}

}  // namespace tessora
