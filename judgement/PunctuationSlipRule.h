#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class LayoutConverter;
class SystemInputSourceProvider;

// A number typed with a wrong-layout full stop or comma after it (3ю with a Russian layout
// active, 1/ with a US one): the same key gives "." or "," in another selectable layout.
// Proposes the token with its last character put right; never switches the layout.
class PunctuationSlipRule {
public:
    // The collaborators must outlive the rule.
    PunctuationSlipRule(const LayoutConverter& converter, const SystemInputSourceProvider& inputSources)
        : converter_(converter), inputSources_(inputSources) {}

    // One to four digits and a last character that another layout's same key types as a
    // full stop or comma: the digits and that full stop or comma. None otherwise.
    std::optional<std::string> fix(std::string_view word, bool capsLockOn = false) const;

private:
    const LayoutConverter& converter_;
    const SystemInputSourceProvider& inputSources_;
};

}  // namespace tessora
