#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

// Identifies one input source of the system; equal handles are the same system object.
struct InputSourceHandle {
    std::uint64_t value = 0;
    bool operator==(const InputSourceHandle&) const = default;
};

// What the system tells about one enabled input source. Absent properties are empty.
struct InputSourceProperties {
    InputSourceHandle handle;
    std::optional<std::string> id;
    std::optional<std::string> localizedName;
    std::vector<std::string> languages;  // language codes, most relevant first
    std::optional<bool> selectCapable;   // none when the property is missing or not a Boolean
    bool hasKeyLayout = false;           // false for input methods without key layout data
};

// How asking for a source ended.
enum class SourceSelection {
    selected,
    sourceGone,  // no such source any more: removed, or the keymap changed under the handle
    refused,     // the system kept another source current
};

// The system's input sources: listing, the current one, selection and key translation.
class InputSourceService {
public:
    virtual ~InputSourceService() = default;
    // Every enabled source, keyboard layouts and input methods alike, in the system's order.
    virtual std::vector<InputSourceProperties> enabledSources() const = 0;
    virtual std::optional<InputSourceProperties> currentKeyboardLayout() const = 0;
    // The current source of any kind, input methods included.
    virtual std::optional<InputSourceProperties> currentInputSource() const = 0;
    virtual SourceSelection select(InputSourceHandle source) = 0;
    // What the key types in the source with the modifiers (EventFlag). None when the source
    // has no key layout or translation fails; an empty text for a dead key.
    virtual std::optional<std::string> translateKey(InputSourceHandle source, std::uint16_t keyCode,
                                                    std::uint64_t flags) const = 0;
};

}  // namespace tessora
