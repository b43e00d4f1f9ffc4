#pragma once

#include "platform/InputSourceService.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessora {

struct XkbLayoutDescription {
    std::string name;         // "us", "us(intl)"
    std::string description;  // "English (US)"
    std::string language;     // two-letter code ("en"), empty when the registry gives none
};

// Names and languages of the XKB layouts, read once from the XKB registry.
class XkbLayoutCatalog {
public:
    static const XkbLayoutCatalog& shared();

    std::optional<XkbLayoutDescription> find(std::string_view name) const;
    // How the desktop shows a layout as an input source: id "xkb:<name>", the registry's
    // description as its name and the registry's language, when it has them.
    InputSourceProperties sourceProperties(std::string_view name, InputSourceHandle handle) const;

private:
    XkbLayoutCatalog();
    void inheritBaseLanguages();

    std::unordered_map<std::string, XkbLayoutDescription> layouts_;
};

}  // namespace tessora
