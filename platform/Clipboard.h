#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

// One item on the clipboard: its data under each type identifier it offers.
using ClipboardItem = std::map<std::string, std::string>;

// The desktop's clipboard: an ordered list of items of typed data.
class Clipboard {
public:
    static constexpr const char* plainTextType = "text/plain;charset=utf-8";

    virtual ~Clipboard() = default;
    virtual std::vector<ClipboardItem> items() const = 0;
    virtual void clear() = 0;
    // Replaces every item; false when the clipboard refused them.
    virtual bool write(const std::vector<ClipboardItem>& items) = 0;
    // The plain text of the first item that has some, or none.
    virtual std::optional<std::string> string() const = 0;
    // Replaces every item by one plain-text item.
    virtual bool setString(const std::string& text) = 0;
    // How often other applications have read the data this program last wrote: an
    // application reads it as it pastes. None where the clipboard cannot tell.
    virtual std::optional<std::uint64_t> timesRead() const { return std::nullopt; }
};

}  // namespace tessora
