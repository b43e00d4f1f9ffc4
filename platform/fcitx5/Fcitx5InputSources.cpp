/*
 * Describes, selects and translates for the framework's input methods, which it knows by name
 * while callers hold handles. A handle is turned back into a name by searching the current group,
 * so a method that has left the group is no longer found. A keyboard method's name gives its XKB
 * layout, which is compiled on first use and then answers what a key types. The current method is
 * asked of the framework each time; only handles and compiled layouts are cached, by const methods
 * too.
 */
#include "platform/fcitx5/Fcitx5InputSources.h"

#include "platform/xkb/XkbLayoutCatalog.h"

#include <fcitx/inputcontext.h>
#include <fcitx/inputmethodentry.h>
#include <fcitx/inputmethodgroup.h>
#include <fcitx/inputmethodmanager.h>
#include <fcitx/instance.h>

namespace tessora {

namespace {

constexpr std::string_view keyboardPrefix = "keyboard-";

}  // namespace

std::optional<std::string> Fcitx5InputSources::layoutOf(const std::string& inputMethod) {
    // The bare prefix with nothing after it names no layout.
    if (!inputMethod.starts_with(keyboardPrefix) || inputMethod.size() == keyboardPrefix.size()) return std::nullopt;
    std::string layout = inputMethod.substr(keyboardPrefix.size());
    const auto dash = layout.find('-');
    // Only the first dash parts layout from variant: "keyboard-us-dvorak-intl" becomes
    // "us(dvorak-intl)", while "keyboard-ru" stays "ru".
    if (dash != std::string::npos) layout = layout.substr(0, dash) + "(" + layout.substr(dash + 1) + ")";
    return layout;
}

std::vector<InputSourceProperties> Fcitx5InputSources::enabledSources() const {
    std::vector<InputSourceProperties> sources;
    for (const auto& item : inputMethods()) {
        // A group item the framework has no entry for is skipped, so the list can be shorter than
        // the group.
        if (auto properties = propertiesOf(item.name())) sources.push_back(std::move(*properties));
    }
    return sources;
}

std::optional<InputSourceProperties> Fcitx5InputSources::currentKeyboardLayout() const {
    auto current = currentInputSource();
    // An input method without a key layout gives nothing here, though currentInputSource still
    // describes it.
    if (!current || !current->hasKeyLayout) return std::nullopt;
    return current;
}

std::optional<InputSourceProperties> Fcitx5InputSources::currentInputSource() const {
    return propertiesOf(currentInputMethod());
}

SourceSelection Fcitx5InputSources::select(InputSourceHandle source) {
    const auto inputMethod = inputMethodOf(source);
    if (!inputMethod) return SourceSelection::sourceGone;
    // The framework announces the switch from inside the calls below, and the router checks this
    // flag to tell it from the user's own. It must therefore be set before them and cleared after.
    selecting_ = true;
    if (fcitx::InputContext* field = instance_.mostRecentInputContext()) {
        instance_.setCurrentInputMethod(field, *inputMethod, false);
    } else {
        instance_.inputMethodManager().setDefaultInputMethod(*inputMethod);
    }
    selecting_ = false;
    // The result is read back from the framework: if another method is current after the call, the
    // selection counts as refused.
    return currentInputMethod() == *inputMethod ? SourceSelection::selected : SourceSelection::refused;
}

std::optional<std::string> Fcitx5InputSources::translateKey(InputSourceHandle source, std::uint16_t keyCode,
                                                            std::uint64_t flags) const {
    const auto inputMethod = inputMethodOf(source);
    return inputMethod ? translateIn(*inputMethod, keyCode, flags) : std::nullopt;
}

std::optional<std::string> Fcitx5InputSources::translateInCurrent(std::uint16_t keyCode, std::uint64_t flags) const {
    return translateIn(currentInputMethod(), keyCode, flags);
}

std::optional<std::string> Fcitx5InputSources::translateIn(const std::string& inputMethod, std::uint16_t keyCode,
                                                           std::uint64_t flags) const {
    const auto layout = layoutOf(inputMethod);
    const XkbLayout* compiledLayout = layout ? compiled(*layout) : nullptr;
    // Reached both for a method that is not a keyboard and for a layout that did not compile;
    // callers cannot tell the two apart.
    if (compiledLayout == nullptr) return std::nullopt;
    return compiledLayout->translate(keyCode, flags);
}

std::optional<InputSourceProperties> Fcitx5InputSources::propertiesOf(const std::string& inputMethod) const {
    const fcitx::InputMethodEntry* entry = instance_.inputMethodManager().entry(inputMethod);
    if (entry == nullptr) return std::nullopt;
    const auto layout = layoutOf(inputMethod);
    if (!layout) {
        InputSourceProperties properties;
        properties.handle = handleFor(inputMethod);
        properties.id = inputMethod;
        properties.localizedName = entry->name();
        if (!entry->languageCode().empty()) properties.languages.push_back(entry->languageCode());
        return properties;
    }
    auto properties = XkbLayoutCatalog::shared().sourceProperties(*layout, handleFor(inputMethod));
    // The catalog's languages come first; the framework's own code only fills an empty list.
    if (properties.languages.empty() && !entry->languageCode().empty()) properties.languages.push_back(entry->languageCode());
    return properties;
}

std::string Fcitx5InputSources::currentInputMethod() const {
    if (instance_.inputMethodManager().groupCount() == 0) return {};
    // The order matches select: the field typed in last decides, and the group's default counts
    // only when there is no such field.
    if (fcitx::InputContext* field = instance_.mostRecentInputContext()) return instance_.inputMethod(field);
    return instance_.inputMethodManager().currentGroup().defaultInputMethod();
}

// Before the framework has read its groups there is none to ask.
const std::vector<fcitx::InputMethodGroupItem>& Fcitx5InputSources::inputMethods() const {
    static const std::vector<fcitx::InputMethodGroupItem> none;
    const auto& manager = instance_.inputMethodManager();
    return manager.groupCount() == 0 ? none : manager.currentGroup().inputMethodList();
}

std::optional<std::string> Fcitx5InputSources::inputMethodOf(InputSourceHandle source) const {
    for (const auto& item : inputMethods()) {
        // Comparing may hand out a handle to a name not seen before, which does no harm, as a new
        // handle never equals an older one.
        if (handleFor(item.name()) == source) return item.name();
    }
    return std::nullopt;
}

InputSourceHandle Fcitx5InputSources::handleFor(const std::string& inputMethod) const {
    // Handles count up from 1 in the order names are first seen: with two names known, a third
    // gets 3. Entries are never removed, so no number is used twice. For a known name try_emplace
    // changes nothing.
    const auto [found, added] = handles_.try_emplace(inputMethod, InputSourceHandle{handles_.size() + 1});
    return found->second;
}

const XkbLayout* Fcitx5InputSources::compiled(const std::string& layout) const {
    auto found = layouts_.find(layout);
    // The result is stored even when it is null, so a layout that fails to compile is not tried
    // again on every key. The returned pointer stays good because entries are never erased.
    if (found == layouts_.end()) found = layouts_.emplace(layout, XkbLayout::compile(layout)).first;
    return found->second.get();
}

}  // namespace tessora
