/*
 * Reads the layouts and options of the server's keymap from a property of the root window. read()
 * fetches the bytes and parse() splits them into null-terminated strings: rules, model, layouts,
 * variants and options, of which the last three are used. Layouts and variants belong together by
 * position.
 */
#include "platform/x11/XkbRulesNames.h"

#include "platform/x11/X11Display.h"

#include <X11/Xatom.h>
#include <fmt/format.h>

namespace tessora {

namespace {

std::vector<std::string> splitCommas(std::string_view list) {
    std::vector<std::string> items;
    while (true) {
        const std::size_t comma = list.find(',');
        // Empty items are kept because they hold a place: ",phonetic" gives an empty item and
        // "phonetic", which stays with the second layout.
        items.emplace_back(list.substr(0, comma));
        if (comma == std::string_view::npos) return items;
        list.remove_prefix(comma + 1);
    }
}

std::vector<std::string_view> fields(std::string_view property) {
    std::vector<std::string_view> parts;
    while (!property.empty()) {
        const std::size_t end = property.find('\0');
        parts.push_back(property.substr(0, end));
        if (end == std::string_view::npos) break;
        property.remove_prefix(end + 1);
    }
    // Padded or cut to five, so parse() can index each field even when the property is short.
    parts.resize(5);
    return parts;
}

}  // namespace

std::optional<XkbRulesNames> XkbRulesNames::parse(std::string_view property) {
    const std::vector<std::string_view> parts = fields(property);
    if (parts[2].empty()) return std::nullopt;
    XkbRulesNames names;
    const std::vector<std::string> variants = splitCommas(parts[3]);
    for (std::string& layout : splitCommas(parts[2])) {
        const std::size_t index = names.layouts.size();
        // Layouts "us,ru" with variants ",phonetic" become "us" and "ru(phonetic)"; a shorter
        // variant list leaves the remaining layouts bare.
        if (index < variants.size() && !variants[index].empty()) layout = fmt::format("{}({})", layout, variants[index]);
        names.layouts.push_back(std::move(layout));
    }
    // Splitting an empty string would give one empty option rather than none.
    if (!parts[4].empty()) names.options = splitCommas(parts[4]);
    return names;
}

std::optional<XkbRulesNames> XkbRulesNames::read(X11Display& display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display.xlib(), display.root(), display.atom("_XKB_RULES_NAMES"), 0, 1024,
                                          False, XA_STRING, &type, &format, &count, &remaining, &data);
    if (status != Success || data == nullptr) return std::nullopt;
    // Built with its length, since the value has nulls inside that would otherwise end it at the
    // first field.
    const std::string value(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return format == 8 ? parse(value) : std::nullopt;
}

}  // namespace tessora
