#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tessora {

// The user's preferred languages as the locale environment names them, read as gettext
// reads it, whatever the desktop.
class LocaleLanguages {
public:
    using Environment = std::function<const char*(const char* name)>;

    static Environment processEnvironment();
    // As language tags ("ru-RU"), most preferred first.
    static std::vector<std::string> of(const Environment& environment);
};

}  // namespace tessora
