/*
 * Loads the locale's built-in translation; the application borrows translator_ by pointer, so the
 * loader must outlive its use.
 */
#include "ui/TranslationLoader.h"

#include <QCoreApplication>

namespace tessora {

bool TranslationLoader::install(const QLocale& locale) {
    if (!translator_.load(locale, QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator_);
}

}  // namespace tessora
