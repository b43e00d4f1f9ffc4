#pragma once

#include "platform/EventTapService.h"
#include "platform/KeyboardEvent.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// Where the hold hands the user's keys back: whoever reads keys for words and shortcuts
// reads the held ones too, as they are typed again or let through.
class HeldKeyRouter {
public:
    virtual ~HeldKeyRouter() = default;
    // A held key, read as if it were typed now; it may start another edit. Whether it goes
    // on to the application: a key that finished a word with an edit is the edit's to type.
    virtual TapVerdict routeAgain(KeyboardEvent& event) = 0;
    // A key let through, with the character it types: no part of a word to fix.
    virtual void passOver(const KeyboardEvent& event, const std::optional<std::string>& character) = 0;
    // The edit has begun: the word being typed is no longer what the field shows.
    virtual void editBegan(std::string_view reason) = 0;
    // The hold let go of the keys: what follows is no one's typing to fix.
    virtual void gaveUp() = 0;
};

}  // namespace tessora
