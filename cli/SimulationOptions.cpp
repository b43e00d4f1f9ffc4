/*
 * Turns a parsed command line into the settings of a simulated desktop, and those settings into a
 * program running on one. Parsing stops at the first bad option, fills the caller's error string
 * and yields no object, so an object that exists has passed the checks made here. The layouts are
 * read first because the keyboard options are checked against them. Starting only reads the stored
 * options, so each call builds a separate desktop from the same settings.
 */
#include "cli/SimulationOptions.h"

#include "data/AutoreplaceRule.h"
#include "data/AutoreplaceStore.h"
#include "data/ExclusionSettings.h"
#include "support/Unicode.h"
#include "testing/SimulatedTessora.h"

#include "platform/sim/SimKeyboard.h"
#include "platform/xkb/XkbKeyboardState.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <iterator>

namespace tessora {

CommandLine::Syntax SimulationOptions::syntax(std::set<std::string, std::less<>> flags) {
    flags.insert("caps-on");
    return {.valued = {"layouts", "active", "app", "exclude", "rule", "keys-layout", "grp"}, .flags = std::move(flags)};
}

std::optional<SimulationOptions> SimulationOptions::fromCommandLine(const CommandLine& line, std::string& error) {
    auto layouts = LayoutChoice::fromCommandLine(line, error);
    if (!layouts) return std::nullopt;
    SimulationOptions options;
    options.layouts_ = std::move(*layouts);
    if (!options.readKeyboard(line, error)) return std::nullopt;
    options.application_ = line.value("app");
    if (options.application_ && options.application_->empty()) {
        error = "--app needs an application id";
        return std::nullopt;
    }
    for (const std::string& list : line.values("exclude")) {
        // Items of repeated options are appended in order, so --exclude a,b followed by --exclude
        // c leaves a, b and c alone.
        std::ranges::move(CommandLine::listItems(list), std::back_inserter(options.excluded_));
    }
    for (const std::string& option : line.values("rule")) {
        auto parsed = rule(option, error);
        if (!parsed) return std::nullopt;
        options.rules_.push_back(std::move(*parsed));
    }
    return options;
}

// Needs layouts_ filled in already: both the key cap layout and the switch option are checked
// against its names. On failure the members may be half set, which does no harm because the caller
// drops the whole object.
bool SimulationOptions::readKeyboard(const CommandLine& line, std::string& error) {
    keysLayout_ = line.value("keys-layout");
    if (keysLayout_ && std::ranges::find(layouts_.names, *keysLayout_) == layouts_.names.end()) {
        error = fmt::format("--keys-layout '{}' is not one of the layouts ({})", *keysLayout_,
                            fmt::join(layouts_.names, ","));
        return false;
    }
    layoutSwitch_ = line.value("grp").value_or(SimKeyboard::defaultOptions.front());
    // The prefix is tested apart from the compile so that an option of another group, such as
    // caps:escape, is turned down even though XKB may know it.
    if (!layoutSwitch_.starts_with("grp:") || !XkbKeyboardState::compile(layouts_.names, {layoutSwitch_})) {
        error = fmt::format("--grp '{}' is not an XKB layout switch option such as grp:alt_shift_toggle", layoutSwitch_);
        return false;
    }
    capsLockOn_ = line.flag("caps-on");
    return true;
}

std::optional<SimulationOptions::Rule> SimulationOptions::rule(const std::string& option, std::string& error) {
    // The first equals sign splits the option: a=b=c gives the trigger a and the replacement b=c,
    // so a trigger cannot contain one itself.
    const std::size_t equals = option.find('=');
    if (equals == std::string::npos) {
        error = fmt::format("--rule '{}' is not TRIGGER=REPLACEMENT", option);
        return std::nullopt;
    }
    Rule parsed{option.substr(0, equals), option.substr(equals + 1)};
    // Trimming serves this test only; the trigger is kept as it was given. A replacement of spaces
    // alone is accepted.
    if (Unicode::trimmed(parsed.trigger).empty() || parsed.replacement.empty()) {
        error = fmt::format("--rule '{}' needs both a trigger and a replacement", option);
        return std::nullopt;
    }
    // Only the trigger is echoed: the replacement's control character would act on the terminal.
    if (const auto control = AutoreplaceRule::firstControlCharacter(parsed.replacement)) {
        error = fmt::format("--rule for '{}': the replacement holds the control character {}, which would be "
                            "pressed as a key and change the text around it; a replacement is typed as text only",
                            Unicode::trimmed(parsed.trigger), AutoreplaceRule::describeControlCharacter(*control));
        return std::nullopt;
    }
    return parsed;
}

std::unique_ptr<SimulatedTessora> SimulationOptions::start() const {
    auto tessora = std::make_unique<SimulatedTessora>(SimulatedTessora::Options{.layouts = layouts_.names});
    if (application_) bringApplicationToFront(*tessora);
    // Set after the application has come to the front, so the layout asked for has the last word
    // over whatever that activation does.
    layouts_.makeActiveCurrent(tessora->desktop.inputSources());
    tessora->desktop.setKeyboardOptions({layoutSwitch_});
    tessora->desktop.setCapsLock(capsLockOn_);
    ExclusionSettings exclusions(tessora->preferences);
    for (const std::string& id : excluded_) exclusions.add(id);
    for (const Rule& each : rules_) tessora->core.autoreplace().add(each.trigger, each.replacement, false);
    return tessora;
}

// A new application gets a process id of its own, after those already running.
void SimulationOptions::bringApplicationToFront(SimulatedTessora& tessora) const {
    const auto running = tessora.desktop.runningApplications();
    // The projection compares process ids, so with 100 and 205 running the new application gets
    // 206. The maximum of an empty range is undefined, so the desktop must already run at least
    // one application.
    const auto highest = std::ranges::max(running, {}, &SimApplication::pid);
    tessora.desktop.launch({.id = *application_, .pid = highest.pid + 1, .name = *application_});
    tessora.desktop.clickApplication(*application_);
}

}  // namespace tessora
