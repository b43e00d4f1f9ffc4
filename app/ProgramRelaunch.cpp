#include "app/ProgramRelaunch.h"

#include <QProcess>
#include <QStringList>

namespace tessora::ProgramRelaunch {

// The path reaches the shell as $0, never as part of the command it parses.
bool startAfterThisEnds(const std::filesystem::path& program) {
    return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                   {QStringLiteral("-c"), QStringLiteral("sleep 1; exec \"$0\""),
                                    QString::fromStdString(program.string())});
}

}  // namespace tessora::ProgramRelaunch
