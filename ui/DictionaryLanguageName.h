#pragma once

#include <QLocale>
#include <QString>

namespace tessora {

// The header of a language's words: the language's name as the user reads it, or the key
// in upper case when no locale knows the key ("xx" → "XX").
QString dictionaryLanguageName(const QString& key, const QLocale& userLocale = QLocale());

}  // namespace tessora
