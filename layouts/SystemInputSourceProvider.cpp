#include "layouts/SystemInputSourceProvider.h"

#include "layouts/CharacterMapCache.h"
#include "platform/InputSourceService.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPressPoster.h"
#include "support/GraphemeCursor.h"
#include "support/Logger.h"
#include "support/Unicode.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>

namespace tessora {

namespace {

constexpr std::array<std::int64_t, 2> switchHotkeyIDs{60, 61};
constexpr std::array<std::uint64_t, 2> mapModifiers{0, EventFlag::shift};

KeyboardInputSourceInfo describe(const InputSourceProperties& source) {
    std::string id = source.id.value_or("unknown");
    std::string name = source.localizedName.value_or(id);
    std::string language = source.languages.empty() ? std::string{} : source.languages.front();
    return {std::move(id), std::move(name), std::move(language), source.handle};
}

// Exactly one character, and not one made only of control scalars.
bool isSingleVisibleCharacter(std::string_view text) {
    GraphemeCursor cursor(text);
    const auto first = cursor.next();
    if (!first || cursor.next()) return false;
    const std::u32string scalars = Unicode::scalars(*first);
    return !std::all_of(scalars.begin(), scalars.end(), Unicode::isControl);
}

}  // namespace

SystemInputSourceProvider::SystemInputSourceProvider(InputSourceService& service, const SystemSettings& settings,
                                                     KeyPressPoster& keys, CharacterMapCache& cache)
    : service_(service), keys_(keys), cache_(cache), hotkeys_(settings) {}

std::vector<KeyboardInputSourceInfo> SystemInputSourceProvider::selectableLayouts() const {
    std::vector<KeyboardInputSourceInfo> layouts;
    for (const InputSourceProperties& source : service_.enabledSources()) {
        if (source.selectCapable == true && source.hasKeyLayout) layouts.push_back(describe(source));
    }
    return layouts;
}

std::optional<std::string> SystemInputSourceProvider::currentLayoutID() const {
    const auto current = service_.currentKeyboardLayout();
    return current ? current->id : std::nullopt;
}

void SystemInputSourceProvider::activateInputSourceDirect(const KeyboardInputSourceInfo& layout) {
    if (currentLayoutID() == layout.id) {
        logger().debug("activateInputSourceDirect: '{}' already active", layout.id);
        return;
    }
    const std::int32_t status = service_.select(layout.source);
    if (status != InputSourceService::statusOk) {
        logger().error("activateInputSourceDirect: selecting the input source failed (status {})", status);
        return;
    }
    cachedIndex_ = 0;
    firstCall_ = true;
    logger().info("activateInputSourceDirect: switched to '{}'", layout.id);
}

void SystemInputSourceProvider::activateInputSource(const KeyboardInputSourceInfo& layout) {
    logger().debug("activateInputSource: activating '{}'", layout.id);
    if (currentLayoutID() == layout.id) {
        logger().debug("activateInputSource: '{}' is already active", layout.id);
        return;
    }
    switchToNextInputSource();
}

void SystemInputSourceProvider::switchToNextInputSource() {
    std::optional<SystemHotkey> hotkey;
    std::int64_t identifier = 0;
    for (const std::int64_t candidate : switchHotkeyIDs) {
        hotkey = readSystemHotkey(candidate);
        identifier = candidate;
        if (hotkey) break;
    }
    if (!hotkey) {
        logger().error("switchToNext: no enabled hotkey found for IDs {} — falling back to "
                       "selecting the next source directly (no indicator)",
                       switchHotkeyIDs);
        selectNextInputSource();
        return;
    }
    logger().info("switchToNextInputSource: pressing the switch shortcut of hotkey ID {} — keyCode={} modifiers=0x{:x}", identifier,
                  hotkey->keyCode, hotkey->modifiers);
    keys_.postKeyPress(hotkey->keyCode, hotkey->modifiers & EventFlag::modifiers);
}

void SystemInputSourceProvider::selectNextInputSource() {
    std::vector<InputSourceHandle> sources;
    for (const InputSourceProperties& source : service_.enabledSources()) {
        if (source.selectCapable == true) sources.push_back(source.handle);
    }
    logger().debug("selectNextInputSource: {} selectable sources found", sources.size());
    if (sources.empty()) {
        logger().error("selectNextInputSource: no selectable input sources");
        return;
    }
    const std::size_t next = nextCycleIndex(sources);
    const std::int32_t status = service_.select(sources[next]);
    if (status != InputSourceService::statusOk) {
        logger().error("selectNextInputSource: selecting the input source failed (status {})", status);
    } else {
        logger().info("selectNextInputSource: switched to index {} (status {})", next, status);
    }
    cachedIndex_ = static_cast<std::int64_t>(next);
    firstCall_ = false;
}

// Two cycles in quick succession advance from the index selected last, whatever the system
// reports as current in between: a selection may not have taken effect yet.
std::size_t SystemInputSourceProvider::nextCycleIndex(const std::vector<InputSourceHandle>& sources) const {
    const auto count = static_cast<std::int64_t>(sources.size());
    if (!firstCall_) {
        const std::int64_t next = (cachedIndex_ + 1) % count;
        logger().debug("selectNextInputSource: advancing from cached index {} → {}", cachedIndex_, next);
        return static_cast<std::size_t>(next);
    }
    const auto current = service_.currentInputSource();
    const auto found = current ? std::find(sources.begin(), sources.end(), current->handle) : sources.end();
    if (found == sources.end()) {
        logger().debug("selectNextInputSource: first call, current source not in list, defaulting to index 0");
        return 0;
    }
    const auto index = found - sources.begin();
    const std::int64_t next = (index + 1) % count;
    logger().debug("selectNextInputSource: first call, current index {} → {}", index, next);
    return static_cast<std::size_t>(next);
}

std::optional<SystemHotkey> SystemInputSourceProvider::readSystemHotkey(std::int64_t identifier) const {
    return hotkeys_.read(identifier);
}

std::optional<std::string> SystemInputSourceProvider::translateKey(std::uint16_t keyCode, std::uint64_t flags,
                                                                   const KeyboardInputSourceInfo& layout) const {
    std::optional<std::string> text = service_.translateKey(layout.source, keyCode, flags);
    if (!text || !isSingleVisibleCharacter(*text)) return std::nullopt;
    return text;
}

std::shared_ptr<const CharacterMaps> SystemInputSourceProvider::characterMaps(const KeyboardInputSourceInfo& a,
                                                                              const KeyboardInputSourceInfo& b) const {
    if (auto cached = cache_.find(a.id, b.id)) return cached;
    auto built = buildCharacterMaps(a, b);
    cache_.store(a.id, b.id, built);
    return built;
}

// The first key and state to produce a character wins in each map, so the lower key code
// and the unshifted state take precedence (the ISO keyboards' extra key comes last).
std::shared_ptr<const CharacterMaps> SystemInputSourceProvider::buildCharacterMaps(
    const KeyboardInputSourceInfo& a, const KeyboardInputSourceInfo& b) const {
    auto maps = std::make_shared<CharacterMaps>();
    for (const std::uint16_t keyCode : KeyCode::lookupOrder) {
        for (const std::uint64_t flags : mapModifiers) {
            const auto inA = translateKey(keyCode, flags, a);
            if (!inA) continue;
            const auto inB = translateKey(keyCode, flags, b);
            if (!inB) continue;
            const std::string keyA = Unicode::normalized(*inA);
            const std::string keyB = Unicode::normalized(*inB);
            maps->aToB.try_emplace(keyA, keyB);
            maps->bToA.try_emplace(keyB, keyA);
        }
    }
    return maps;
}

}  // namespace tessora
