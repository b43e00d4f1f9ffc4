/*
 * Lists the layouts and variants known to libxkbregistry and describes them by XKB name. The
 * catalog is filled once, on first use of the shared instance, and afterwards answers lookups from
 * its own map without the registry. Languages take two passes: the registry's own codes are stored
 * first, then gaps are filled from the base layouts. If the registry cannot be loaded the catalog
 * stays empty, and input sources can still be described by their id.
 */
#include "platform/xkb/XkbLayoutCatalog.h"

#include <unicode/locid.h>
#include <xkbcommon/xkbregistry.h>

#include <memory>

namespace tessora {

namespace {

struct RegistryRelease {
    void operator()(rxkb_context* context) const { rxkb_context_unref(context); }
};

std::string catalogName(rxkb_layout* layout) {
    // Layout "us" with variant "intl" becomes "us(intl)", the form in which lookups must spell it.
    std::string name = rxkb_layout_get_name(layout);
    const char* variant = rxkb_layout_get_variant(layout);
    if (variant != nullptr && *variant != '\0') {
        name.append("(").append(variant).append(")");
    }
    return name;
}

// The registry lists ISO 639-2 codes, bibliographic ("ger") and terminological ("deu")
// alike; ICU's canonical locale turns either into the two-letter code where one exists.
std::string primaryLanguage(rxkb_layout* layout) {
    rxkb_iso639_code* code = rxkb_layout_get_iso639_first(layout);
    if (code == nullptr) {
        return {};
    }
    // Returning a std::string copies the code before the temporary locale that owns it is gone. A
    // layout with several languages is represented by the first.
    return icu::Locale::createCanonical(rxkb_iso639_code_get_code(code)).getLanguage();
}

}  // namespace

const XkbLayoutCatalog& XkbLayoutCatalog::shared() {
    static const XkbLayoutCatalog catalog;
    return catalog;
}

XkbLayoutCatalog::XkbLayoutCatalog() {
    const std::unique_ptr<rxkb_context, RegistryRelease> context(rxkb_context_new(RXKB_CONTEXT_NO_FLAGS));
    if (!context || !rxkb_context_parse_default_ruleset(context.get())) {
        return;
    }
    for (rxkb_layout* layout = rxkb_layout_first(context.get()); layout != nullptr; layout = rxkb_layout_next(layout)) {
        std::string name = catalogName(layout);
        const char* description = rxkb_layout_get_description(layout);
        // The first entry under a name wins, and a missing description is stored as empty text.
        layouts_.try_emplace(name, XkbLayoutDescription{name, description != nullptr ? description : "",
                                                        primaryLanguage(layout)});
    }
    // This has to wait until the map is complete, as a variant may be listed before its layout.
    inheritBaseLanguages();
}

// A variant types the language of its layout. libxkbregistry hands variants without a
// language list their layout's today, but does not promise to.
void XkbLayoutCatalog::inheritBaseLanguages() {
    for (auto& [name, layout] : layouts_) {
        // "us(intl)" looks up "us". A plain name has no parenthesis and finds itself, which
        // changes nothing, so base entries keep their language and the order of the loop does not
        // matter.
        const auto base = layouts_.find(name.substr(0, name.find('(')));
        if (layout.language.empty() && base != layouts_.end()) {
            layout.language = base->second.language;
        }
    }
}

std::optional<XkbLayoutDescription> XkbLayoutCatalog::find(std::string_view name) const {
    const auto found = layouts_.find(std::string(name));
    if (found == layouts_.end()) {
        return std::nullopt;
    }
    return found->second;
}

InputSourceProperties XkbLayoutCatalog::sourceProperties(std::string_view name, InputSourceHandle handle) const {
    InputSourceProperties properties{.handle = handle,
                                     .id = "xkb:" + std::string(name),
                                     .localizedName = std::nullopt,
                                     .languages = {},
                                     .selectCapable = true,
                                     .hasKeyLayout = true};
    // An unknown name keeps its id and handle but gets no localized name and no languages.
    if (const auto entry = find(name)) {
        properties.localizedName = entry->description;
        if (!entry->language.empty()) properties.languages.push_back(entry->language);
    }
    return properties;
}

}  // namespace tessora
