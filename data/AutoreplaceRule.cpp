/*
 * Compares the plain fields first and the texts last, so an accented letter equals its base letter
 * plus combining accent.
 */
#include "data/AutoreplaceRule.h"

#include "support/Unicode.h"

namespace tessora {

bool AutoreplaceRule::operator==(const AutoreplaceRule& other) const {
    return id == other.id && caseSensitive == other.caseSensitive && enabled == other.enabled &&
           Unicode::canonicallyEqual(trigger, other.trigger) &&
           Unicode::canonicallyEqual(replacement, other.replacement);
}

}  // namespace tessora
