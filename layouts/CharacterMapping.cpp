/*
 * Maps a single character, trying it as it stands before falling back to its lower case, so a key
 * of its own wins over the case rule.
 */
#include "layouts/CharacterMapping.h"

#include "support/Unicode.h"

namespace tessora {

namespace {
bool isAscii(std::string_view text) {
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) >= 0x80) return false;
    }
    return true;
}
}  // namespace

// Keys are in NFC; most characters already are, so only a miss pays for normalizing.
const std::string* CharacterMapping::find(std::string_view character, const CharacterMap& map) {
    if (const auto found = map.find(character); found != map.end()) return &found->second;
    // ASCII is already in NFC, so a second lookup would miss too.
    if (isAscii(character)) return nullptr;
    const auto found = map.find(Unicode::normalized(character));
    return found == map.end() ? nullptr : &found->second;
}

bool CharacterMapping::appendMapped(std::string_view character, const CharacterMap& map, std::string& out) {
    if (const std::string* mapped = find(character, map)) {
        out += *mapped;
        return true;
    }
    const std::string lower = Unicode::firstGrapheme(Unicode::toLower(character));
    if (lower.empty()) return false;
    const std::string* mapped = find(lower, map);
    // Nothing has been appended by this point, so KeyboardLayoutPair::convert can try the opposite
    // map on the same output.
    if (!mapped) return false;
    out += Unicode::toUpper(*mapped);
    return true;
}

}  // namespace tessora
