/*
 * Assembles a program instance on a simulated desktop and ties the running time of its core to the
 * object's lifetime.
 */
#include "data/AutoreplaceStore.h"
#include "judgement/LearnedDictionary.h"
#include "testing/SimulatedTessora.h"

#include "data/DefaultPreferences.h"

namespace tessora {

namespace {

// Without a temporary folder the stores keep their data in memory.
std::optional<std::filesystem::path> dataFile(const std::unique_ptr<TemporaryFolder>& folder, const char* name) {
    if (!folder) return std::nullopt;
    return folder->path() / name;
}

}  // namespace

RegisteredPreferences::RegisteredPreferences(const std::function<void(PreferencesStore&)>& stored) {
    registerDefaultPreferences(*this);
    // Runs after the defaults are registered, so the caller's function works on a store that
    // already has them.
    if (stored) stored(*this);
}

// Members initialize in declaration order: core comes last because it is built from the folder,
// desktop, preferences and decorated taps.
SimulatedTessora::SimulatedTessora(Options options)
    : folder(TemporaryFolder::create()),
      desktop(options.layouts),
      preferences(options.storedPreferences),
      decoratedTaps(options.tapDecorator ? options.tapDecorator(desktop.tapService()) : nullptr),
      core({decoratedTaps ? desktop.ports().withTaps(*decoratedTaps) : desktop.ports(), preferences, nullptr},
           {.learnedDictionary = dataFile(folder, LearnedDictionary::fileName),
            .autoreplace = dataFile(folder, AutoreplaceStore::fileName),
            .userNGramTables = std::nullopt}) {
    core.start();
}

// Stops the core while the members it was built from still exist.
SimulatedTessora::~SimulatedTessora() { core.stop(); }

}  // namespace tessora
