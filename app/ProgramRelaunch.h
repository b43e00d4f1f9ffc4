#pragma once

#include <filesystem>

namespace tessora::ProgramRelaunch {

// Starts the program at that path a second from now, from a shell that outlives this
// process, so that the new copy finds the keyboards let go. False when the shell cannot
// be started.
bool startAfterThisEnds(const std::filesystem::path& program);

}  // namespace tessora::ProgramRelaunch
