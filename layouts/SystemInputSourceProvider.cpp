/*
 * Turns the platform's input source records into layout descriptions, switches between layouts,
 * and works out which character of one layout matches which of another. Every question about the
 * system goes through service_; the only results kept between calls are finished character maps,
 * in cache_. A request for maps tries the cache first, and otherwise translates each key of the
 * lookup order in both layouts through translateKey, whose filter decides what may enter a map.
 */
#include "layouts/SystemInputSourceProvider.h"

#include "layouts/CharacterMapCache.h"
#include "platform/InputSourceService.h"
#include "platform/KeyCodes.h"
#include "support/GraphemeCursor.h"
#include "support/Logger.h"
#include "support/Unicode.h"

#include <algorithm>
#include <array>

namespace tessora {

namespace {

constexpr std::array<std::uint64_t, 2> mapModifiers{0, EventFlag::shift};

// The id stands in for a missing name, so it is settled first and moved out only at the end. A
// source that lists no language gets an empty string.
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
    // Empty text fails on the first call. The second must find nothing: "ab" is refused, while a
    // letter with its combining accent is one grapheme and passes.
    if (!first || cursor.next()) return false;
    const std::u32string scalars = Unicode::scalars(*first);
    return !std::all_of(scalars.begin(), scalars.end(), Unicode::isControl);
}

}  // namespace

SystemInputSourceProvider::SystemInputSourceProvider(InputSourceService& service, CharacterMapCache& cache)
    : service_(service), cache_(cache) {}

std::vector<KeyboardInputSourceInfo> SystemInputSourceProvider::selectableLayouts() const {
    std::vector<KeyboardInputSourceInfo> layouts;
    for (const InputSourceProperties& source : service_.enabledSources()) {
        if (source.selectCapable == true && source.hasKeyLayout) layouts.push_back(describe(source));
    }
    return layouts;
}

std::optional<std::string> SystemInputSourceProvider::currentLayoutID() const {
    const auto current = service_.currentKeyboardLayout();
    // None both when no current layout is reported and when the reported one has no id.
    return current ? current->id : std::nullopt;
}

void SystemInputSourceProvider::activateInputSourceDirect(const KeyboardInputSourceInfo& layout) {
    // An unknown current layout equals no id, so the switch is then attempted.
    if (currentLayoutID() == layout.id) {
        logger().debug("activateInputSourceDirect: '{}' already active", layout.id);
        return;
    }
    switch (service_.select(layout.source)) {
    case SourceSelection::selected:
        break;
    case SourceSelection::sourceGone:
        logger().error("activateInputSourceDirect: '{}' is no longer an input source", layout.id);
        return;
    case SourceSelection::refused:
        logger().error("activateInputSourceDirect: the system kept its input source instead of '{}'", layout.id);
        return;
    }
    logger().info("activateInputSourceDirect: switched to '{}'", layout.id);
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
            // A key and state count only if both layouts type a character there; a dead key in
            // either keeps the pair out of both maps.
            if (!inB) continue;
            const std::string keyA = Unicode::normalized(*inA);
            const std::string keyB = Unicode::normalized(*inB);
            // Each map settles repeats on its own: if A types x on two keys where B types y and
            // then z, aToB keeps x to y, while bToA holds both y to x and z to x.
            maps->aToB.try_emplace(keyA, keyB);
            maps->bToA.try_emplace(keyB, keyA);
        }
    }
    return maps;
}

}  // namespace tessora
