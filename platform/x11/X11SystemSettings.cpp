#include "platform/x11/X11SystemSettings.h"

#include "platform/KeyCodes.h"
#include "platform/x11/XkbRulesNames.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace tessora {

namespace {

struct GroupSwitch {
    std::string_view option;
    std::uint16_t keyCode;
    std::uint64_t modifiers;
};

// XKB's group toggles as a key pressed with modifiers held: pressing that chord switches
// the group the way the user's own shortcut does. Toggles whose second key is a modifier
// (Alt+Shift) are the modifier key pressed while the other is held.
constexpr std::array<GroupSwitch, 12> groupSwitches{{
    {"grp:alt_shift_toggle", KeyCode::shift, EventFlag::option},
    {"grp:lalt_lshift_toggle", KeyCode::shift, EventFlag::option},
    {"grp:ctrl_shift_toggle", KeyCode::shift, EventFlag::control},
    {"grp:lctrl_lshift_toggle", KeyCode::shift, EventFlag::control},
    {"grp:ctrl_alt_toggle", KeyCode::option, EventFlag::control},
    {"grp:win_space_toggle", KeyCode::space, EventFlag::command},
    {"grp:ctrl_space_toggle", KeyCode::space, EventFlag::control},
    {"grp:alt_space_toggle", KeyCode::space, EventFlag::option},
    {"grp:shift_caps_toggle", KeyCode::capsLock, EventFlag::shift},
    {"grp:alt_caps_toggle", KeyCode::capsLock, EventFlag::option},
    {"grp:caps_toggle", KeyCode::capsLock, 0},
    {"grp:toggle", KeyCode::rightOption, 0},
}};

constexpr int noCharacter = 65535;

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

nlohmann::json X11SystemSettings::hotkeysForOptions(const std::vector<std::string>& options) {
    nlohmann::json table = nlohmann::json::object();
    for (const std::string& option : options) {
        for (const GroupSwitch& candidate : groupSwitches) {
            if (option != candidate.option) continue;
            const nlohmann::json entry = {
                {"enabled", true},
                {"value", {{"parameters", {noCharacter, candidate.keyCode, candidate.modifiers}}}}};
            // With a toggle, the previous source is the next one too.
            table["60"] = entry;
            table["61"] = entry;
            return table;
        }
    }
    return table;
}

std::optional<nlohmann::json> X11SystemSettings::symbolicHotkeys() const {
    const auto names = XkbRulesNames::read(display_);
    return hotkeysForOptions(names ? names->options : std::vector<std::string>{});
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
