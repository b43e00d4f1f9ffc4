/*
 * Builds the program's objects over one simulated desktop and ties the monitor's running time to
 * their lifetime. Key events come from the desktop's taps, through the decorator if there is one,
 * to the monitor, and go on through the hand-offs to the coordinator. The monitor and the
 * coordinator share the typed word buffer, and nearly all parts share the same preferences and
 * virtual time.
 */
#include "cli/SimulatedTessora.h"

#include "data/DefaultPreferences.h"
#include "pipeline/HotkeySettings.h"
#include "pipeline/HotkeyTrigger.h"
#include "support/XdgPaths.h"

namespace tessora {

namespace {

// Without a temporary folder the stores keep their data in memory.
std::optional<std::filesystem::path> dataFile(const std::unique_ptr<TemporaryFolder>& folder, const char* name) {
    if (!folder) return std::nullopt;
    return folder->path() / name;
}

}  // namespace

// Runs while the member is being built, so members declared later, such as layoutMemory, are
// handed preferences that already hold the defaults.
RegisteredPreferences::RegisteredPreferences() { registerDefaultPreferences(*this); }

// Members are initialised in the order the class declares them, so a new one must be declared
// after whatever its initialiser uses. Without a folder the learned dictionary gets no store file
// and the autoreplace store an empty path. The trigger lambda loads the hotkey from the
// preferences on each call.
SimulatedTessora::SimulatedTessora(Options options)
    : folder(TemporaryFolder::create()),
      desktop(options.layouts),
      ngram(XdgPaths::resources(), std::nullopt),
      learned(LearnedDictionary::Collaborators{.storeFile = dataFile(folder, LearnedDictionary::fileName),
                                               .preferences = nullptr,
                                               .toast = nullptr,
                                               .notifiesUser = false,
                                               .mainQueue = nullptr}),
      autoreplace(dataFile(folder, AutoreplaceStore::fileName).value_or(std::filesystem::path{})),
      decoratedTaps(options.tapDecorator ? options.tapDecorator(desktop.tapService()) : nullptr),
      monitor({decoratedTaps ? *decoratedTaps : desktop.tapService(), desktop.poster(), desktop.time(),
               keyboard.inputSources, keyboard.resolver,
               [this] { return makeTrigger(HotkeySettings::loadTrigger(preferences), desktop.time()); }}),
      coordinator({.converter = converter,
                   .inputSources = keyboard.inputSources,
                   .pasteboard = desktop.pasteboard(),
                   .typedWordBuffer = monitor.wordBuffer(),
                   .autoSwitchEngine = engine,
                   .punctuationSlipRule = slipRule,
                   .scorer = scorer,
                   .learned = learned,
                   .autoreplace = autoreplace,
                   .secureInput = secureInput,
                   .preferences = preferences,
                   .keys = keyboard.keys,
                   .deletion = deletion,
                   .clock = desktop.time(),
                   .alertSound = alertSound}),
      handOffs(std::make_shared<CoordinatorHandOffs>(
          CoordinatorHandOffs::Collaborators{.coordinator = coordinator,
                                             .keys = keyboard.keys,
                                             .deletion = deletion,
                                             .workspace = desktop.workspace(),
                                             .preferences = preferences,
                                             .layoutMemory = layoutMemory,
                                             .resolver = keyboard.resolver,
                                             .queue = desktop.time(),
                                             .clock = desktop.time()})) {
    // The hand-offs are set before the start, so the monitor does not run without them.
    monitor.setHandOffs(handOffs);
    monitor.start();
}

// The body runs before any member is destroyed, so the monitor has stopped by the time the
// hand-offs and the coordinator go.
SimulatedTessora::~SimulatedTessora() { monitor.stop(); }

}  // namespace tessora
