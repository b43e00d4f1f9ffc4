#pragma once

namespace tessora {

// libsodium must be initialised once before any of its functions is called.
class SodiumLibrary {
public:
    // False only when libsodium cannot start (no source of randomness); safe from any thread.
    static bool ready();
};

}  // namespace tessora
