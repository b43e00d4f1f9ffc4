#include "platform/xdg/LocaleLanguages.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace tessora {

namespace {

// "ru_RU.UTF-8" or "ru_RU@latin" → "ru-RU"; "C" and "POSIX" name no language.
std::string languageTag(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    for (char& c : locale) {
        if (c == '_') c = '-';
    }
    return locale;
}

}  // namespace

LocaleLanguages::Environment LocaleLanguages::processEnvironment() {
    return [](const char* name) { return std::getenv(name); };
}

// LANGUAGE lists several, then the first of the others that is set; LANGUAGE counts only
// when that one names a language.
std::vector<std::string> LocaleLanguages::of(const Environment& environment) {
    std::vector<std::string> tags;
    const auto add = [&tags](const std::string& locale) {
        const std::string tag = languageTag(locale);
        if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    };
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (value == nullptr || *value == '\0') continue;
        if (const char* list = environment("LANGUAGE"); list != nullptr && languageTag(value) != "") {
            std::istringstream entries(list);
            for (std::string entry; std::getline(entries, entry, ':');) add(entry);
        }
        add(value);
        break;
    }
    return tags;
}

}  // namespace tessora
