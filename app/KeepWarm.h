#pragma once

#include "support/MainQueue.h"


namespace tessora {

class SpellChecker;
class SystemInputSourceProvider;

// Touches the spell checker and the layout list every half minute, so that neither has
// gone cold by the time a word needs them. Main thread only.
class KeepWarm {
public:
    static constexpr double interval = 30.0;

    KeepWarm(const SpellChecker& spellChecker, SystemInputSourceProvider& inputSources, MainQueue& queue);
    KeepWarm(const KeepWarm&) = delete;
    KeepWarm& operator=(const KeepWarm&) = delete;

    // One pass now, then one every interval; a second call does nothing.
    void start();

private:
    void pass();

    const SpellChecker& spellChecker_;
    SystemInputSourceProvider& inputSources_;
    MainQueue& queue_;
    ScheduledTask timer_;
};

}  // namespace tessora
