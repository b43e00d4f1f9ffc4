#include "app/KeepWarm.h"

#include "layouts/SystemInputSourceProvider.h"
#include "platform/SpellChecker.h"

namespace tessora {

KeepWarm::KeepWarm(const SpellChecker& spellChecker, SystemInputSourceProvider& inputSources, MainQueue& queue)
    : spellChecker_(spellChecker), inputSources_(inputSources), queue_(queue) {}

void KeepWarm::start() {
    if (timer_) return;
    pass();
    timer_ = queue_.runEvery(interval, [this] { pass(); });
}

// The answers do not matter, only that the services were asked.
void KeepWarm::pass() {
    spellChecker_.firstMisspelledWord("warm", "en");
    spellChecker_.firstMisspelledWord("тепло", "ru");
    inputSources_.selectableLayouts();
}

}  // namespace tessora
