/*
 * Sorts language codes by script. A code is cut down to a lower-case key of at most two
 * characters, and the key is looked up in one of two fixed lists, so "sr-RS" and "SR" get the same
 * answer. A code whose key is in neither list counts as neither Latin nor Cyrillic.
 */
#include "layouts/LanguageCodes.h"

#include "support/GraphemeCursor.h"
#include "support/Unicode.h"

#include <algorithm>

namespace tessora {

const std::vector<std::string>& latinLanguageCodes() {
    static const std::vector<std::string> codes{"en", "de", "fr", "es", "it", "pt", "nl",
                                                "sv", "no", "da", "pl", "cs", "tr"};
    return codes;
}

const std::vector<std::string>& cyrillicLanguageCodes() {
    static const std::vector<std::string> codes{"ru", "uk", "be", "bg", "sr", "mk", "kk"};
    return codes;
}

std::string languageKey(std::string_view code) {
    const std::string lower = Unicode::toLower(code);
    GraphemeCursor cursor(lower);
    std::string key;
    // A code of one character gives a one-character key and an empty code an empty key; neither
    // list holds such a key.
    for (int taken = 0; taken < 2; ++taken) {
        const auto character = cursor.next();
        if (!character) break;
        key += *character;
    }
    return key;
}

namespace {
bool contains(const std::vector<std::string>& codes, std::string_view code) {
    return std::find(codes.begin(), codes.end(), languageKey(code)) != codes.end();
}
}  // namespace

bool isLatinLanguage(std::string_view code) { return contains(latinLanguageCodes(), code); }
bool isCyrillicLanguage(std::string_view code) { return contains(cyrillicLanguageCodes(), code); }

}  // namespace tessora
