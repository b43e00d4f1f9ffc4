/*
 * Starts libsodium on the first call and remembers the outcome.
 */
#include "update/SodiumLibrary.h"

#include <sodium.h>

namespace tessora {

bool SodiumLibrary::ready() {
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

}  // namespace tessora
