/*
 * Picks keyboard layouts out of the selectable ones: the current one, a pair to convert between,
 * the first of each script and the next in rotation. Each lookup copies its result out of a
 * freshly fetched list and gives none when nothing fits. List order settles which of several
 * matching layouts is taken. The pair follows the user's preferred languages where both have a
 * layout, and layoutSelection joins that pair with its character maps.
 */
#include "layouts/LayoutProvider.h"

#include "layouts/LanguageCodes.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/SystemSettings.h"
#include "support/Unicode.h"

#include <unicode/locid.h>

#include <algorithm>
#include <vector>

namespace tessora {

namespace {

using Layouts = std::vector<KeyboardInputSourceInfo>;

// "en" for en-US, en_GB or zh-Hans-CN; the first piece between "-" and "_" when the locale
// parser finds no language.
std::string languageSubtag(const std::string& identifier) {
    const icu::Locale locale = icu::Locale::createCanonical(identifier.c_str());
    if (locale.getLanguage()[0] != '\0') return locale.getLanguage();
    const auto start = identifier.find_first_not_of("-_");
    if (start == std::string::npos) return identifier;
    // From "-ab_cd" this takes the two characters at index 1, "ab". With no later separator the
    // count is larger than what remains, and substr stops at the end.
    return identifier.substr(start, identifier.find_first_of("-_", start) - start);
}

bool sameLanguage(const std::string& a, const std::string& b) {
    return Unicode::toLower(a) == Unicode::toLower(b);
}

std::optional<KeyboardInputSourceInfo> layoutForLanguage(const Layouts& layouts, const std::string& code,
                                                         const Layouts& chosen) {
    for (const auto& layout : layouts) {
        // Without the empty check, a layout that names no language would match an empty code.
        if (layout.primaryLanguage.empty() || !sameLanguage(layout.primaryLanguage, code)) continue;
        // Skipping layouts already chosen lets two preferences with the same subtag, such as en-US
        // and en-GB, pick two different English layouts.
        if (std::find(chosen.begin(), chosen.end(), layout) == chosen.end()) return layout;
    }
    return std::nullopt;
}

template <class Test>
std::optional<KeyboardInputSourceInfo> firstLayoutWhere(const Layouts& layouts, Test test) {
    const auto found = std::find_if(layouts.begin(), layouts.end(), test);
    return found == layouts.end() ? std::nullopt : std::optional{*found};
}

}  // namespace

std::optional<KeyboardInputSourceInfo> LayoutProvider::currentLayout() const {
    const Layouts layouts = inputSourceProvider_->selectableLayouts();
    const std::optional<std::string> id = inputSourceProvider_->currentLayoutID();
    // The first layout stands in only when the system reports no current id. A reported id that is
    // not among the selectable layouts gives none.
    if (!id) return layouts.empty() ? std::nullopt : std::optional{layouts.front()};
    return firstLayoutWhere(layouts, [&](const auto& layout) { return layout.id == *id; });
}

std::optional<std::pair<KeyboardInputSourceInfo, KeyboardInputSourceInfo>> LayoutProvider::preferredPair() const {
    const Layouts layouts = inputSourceProvider_->selectableLayouts();
    if (layouts.empty()) return std::nullopt;
    // Layouts are told apart by id, not by position, so a list whose entries all share one id
    // yields no pair.
    const auto second = firstLayoutWhere(layouts, [&](const auto& layout) { return layout.id != layouts[0].id; });
    if (!second) return std::nullopt;
    const std::pair fallback{layouts[0], *second};

    const std::vector<std::string> languages = settings_->preferredLanguages();
    if (languages.size() < 2) return fallback;
    Layouts chosen;
    for (std::size_t i = 0; i < 2; ++i) {
        if (auto layout = layoutForLanguage(layouts, languageSubtag(languages[i]), chosen)) chosen.push_back(*layout);
    }
    // A single match is not kept. With layouts de, en, ru and preferred languages en, fr, only en
    // is chosen, so the result is the fallback de and en, in list order.
    return chosen.size() == 2 ? std::pair{chosen[0], chosen[1]} : fallback;
}

std::optional<KeyboardLayoutSelection> LayoutProvider::layoutSelection() const {
    auto pair = preferredPair();
    if (!pair) return std::nullopt;
    auto& [a, b] = *pair;
    auto maps = inputSourceProvider_->characterMaps(a, b);
    // The ids must be copied here, because a and b are moved from when the pair is made.
    std::string idA = a.id;
    std::string idB = b.id;
    return KeyboardLayoutSelection{KeyboardLayoutPair::make(std::move(a), std::move(b), std::move(maps)),
                                   std::move(idA), std::move(idB)};
}

std::optional<KeyboardInputSourceInfo> LayoutProvider::latinLayout() const {
    // The test looks only at the first two characters of the language, so "en-US" passes; a layout
    // without a language is in neither list. The temporary list lives until the match has been
    // copied out.
    return firstLayoutWhere(inputSourceProvider_->selectableLayouts(),
                            [](const auto& layout) { return isLatinLanguage(layout.primaryLanguage); });
}

std::optional<KeyboardInputSourceInfo> LayoutProvider::cyrillicLayout() const {
    return firstLayoutWhere(inputSourceProvider_->selectableLayouts(),
                            [](const auto& layout) { return isCyrillicLanguage(layout.primaryLanguage); });
}

std::optional<KeyboardInputSourceInfo> LayoutProvider::nextLayout(const std::optional<std::string>& currentID) const {
    const Layouts layouts = inputSourceProvider_->selectableLayouts();
    if (layouts.empty()) return std::nullopt;
    if (currentID) {
        const auto found = std::find_if(layouts.begin(), layouts.end(),
                                        [&](const auto& layout) { return layout.id == *currentID; });
        // The remainder wraps the last layout round to the first: of three, index 2 gives (2 + 1)
        // % 3 = 0. A lone layout is its own successor. An id that is missing or no longer in the
        // list starts again at the front.
        if (found != layouts.end()) return layouts[(found - layouts.begin() + 1) % layouts.size()];
    }
    return layouts.front();
}

}  // namespace tessora
