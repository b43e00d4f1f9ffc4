#include "platform/x11/X11SystemSettings.h"

#include "platform/x11/XkbRulesNames.h"
#include "platform/xkb/XkbKeyboardState.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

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

X11SystemSettings::X11SystemSettings(X11Display& display, Environment environment)
    : display_(display), environment_(std::move(environment)) {}

X11SystemSettings::Environment X11SystemSettings::defaultEnvironment() {
    return [](const char* name) { return std::getenv(name); };
}

bool X11SystemSettings::switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const {
    const auto names = XkbRulesNames::read(display_);
    const auto keyboard = names ? XkbKeyboardState::compile(names->layouts, names->options) : nullptr;
    return keyboard && keyboard->switchesLayout(keyCode, modifiers);
}

std::vector<std::string> X11SystemSettings::preferredLanguages() const { return languagesOf(environment_); }

// LANGUAGE lists several, then the first of the others that is set; LANGUAGE counts only
// when that one names a language.
std::vector<std::string> X11SystemSettings::languagesOf(const Environment& environment) {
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
