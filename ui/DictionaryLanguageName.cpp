#include "ui/DictionaryLanguageName.h"

namespace tessora {

QString dictionaryLanguageName(const QString& key, const QLocale& userLocale) {
    const QLocale locale(key);
    const QLocale::Language language = locale.language();
    if (language == QLocale::C || language == QLocale::AnyLanguage) return key.toUpper();
    // Qt names a language in the user's own tongue only through its native name, and its
    // other names are English. The native name of English carries a territory ("American
    // English"), so English users get Qt's plain name.
    const QString native = locale.nativeLanguageName();
    if (language == userLocale.language() && language != QLocale::English && !native.isEmpty()) {
        return userLocale.toUpper(native.left(1)) + native.mid(1);
    }
    return QLocale::languageToString(language);
}

}  // namespace tessora
