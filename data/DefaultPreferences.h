#pragma once

namespace tessora {

class PreferencesStore;

// Registers the answers of the three keys that have defaults. Defaults live in memory only,
// so this runs at every start, before anything reads a preference (but after the one-time
// import of old preferences, whose values must win).
void registerDefaultPreferences(PreferencesStore& preferences);

}  // namespace tessora
