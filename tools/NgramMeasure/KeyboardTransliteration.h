#pragma once

#include <string>
#include <string_view>

namespace tessora {

// The US and Russian ЙЦУКЕН layouts key for key, over the 33 keys that carry a Russian
// letter: what the same keystrokes give in the other layout. Only for measuring tables; the
// program itself reads its layouts from the system.
class KeyboardTransliteration {
public:
    // An English word's keys read in the Russian layout, or a Russian word's keys read in
    // the US layout. Characters on no such key are kept.
    static std::string toOtherLayout(std::string_view word, std::string_view language);
};

}  // namespace tessora
