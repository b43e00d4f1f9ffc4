#pragma once

#include <QLocale>
#include <QTranslator>

namespace tessora {

// Puts the program's texts in the user's language, when a translation of it is built in;
// English, the texts' own language, otherwise.
class TranslationLoader {
public:
    // True when a translation for the locale was found and installed in the application.
    bool install(const QLocale& locale);

private:
    QTranslator translator_;
};

}  // namespace tessora
