#pragma once

#include "support/Observation.h"
#include "support/ScheduledTask.h"

#include <vector>

namespace tessora {

class AddonLink;
class FilePreferencesStore;
class MainQueue;
class TessoraCore;

// Tells the input method addon when the user changed a setting, a rule or a word in this
// program's windows, once the files hold the change: a burst of changes (typing a rule's
// replacement) is one nudge. The addon, not this program, acts on them.
class AddonSettingsRelay {
public:
    struct Collaborators {
        TessoraCore& core;
        FilePreferencesStore& preferences;
        MainQueue& queue;
        AddonLink& addon;
    };

    explicit AddonSettingsRelay(Collaborators collaborators);

private:
    void changed();
    void tellTheAddon();

    Collaborators c_;
    std::vector<Observation> observations_;
    ScheduledTask pending_;
};

}  // namespace tessora
