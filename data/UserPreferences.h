#pragma once

namespace tessora {

class PreferencesStore;

// The user's preferences file, XdgPaths::preferencesFile(). Every part of the program that
// keeps settings shares this one store: two stores over the same file would overwrite each
// other's changes.
class UserPreferences {
public:
    // Created on first use.
    static PreferencesStore& shared();
};

}  // namespace tessora
