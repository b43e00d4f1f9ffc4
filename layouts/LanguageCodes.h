#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// Language codes that tell a Latin-script from a Cyrillic-script layout or language.
const std::vector<std::string>& latinLanguageCodes();
const std::vector<std::string>& cyrillicLanguageCodes();

// The first two characters of a language code, lower-cased: "en-US" gives "en".
std::string languageKey(std::string_view code);
bool isLatinLanguage(std::string_view code);
bool isCyrillicLanguage(std::string_view code);

}  // namespace tessora
