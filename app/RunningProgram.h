#pragma once

namespace tessora {

// The program as it runs on an X session, whichever part of Tessora watches the keys: what
// its command line and a second start of it ask.
class RunningProgram {
public:
    virtual ~RunningProgram() = default;
    virtual void openSettings() = 0;
};

}  // namespace tessora
