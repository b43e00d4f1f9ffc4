#pragma once

#include <string>
#include <string_view>

namespace tessora {

// The US, Russian ЙЦУКЕН and Ukrainian layouts key for key, over the keys that carry a
// Russian or Ukrainian letter or the Ukrainian apostrophe: what the same keystrokes give in
// another layout. Only for measuring tables; the program itself reads its layouts from the
// system.
class KeyboardTransliteration {
public:
    // The keys of a word typed for one language ("en", "ru" or "uk") read in the layout of
    // another. Characters on no such key are kept; so is the whole word for any other language.
    static std::string retype(std::string_view word, std::string_view language, std::string_view other);
    // An English word's keys read in the Russian layout, or a Russian or Ukrainian word's keys
    // read in the US layout.
    static std::string toOtherLayout(std::string_view word, std::string_view language);
};

}  // namespace tessora
