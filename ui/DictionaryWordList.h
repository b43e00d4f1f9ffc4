#pragma once

#include "judgement/LearnedDictionary.h"

#include <QScrollArea>

class QVBoxLayout;

namespace tessora {

// The words, one section per language in key order, each headed by the language's name.
class DictionaryWordList : public QScrollArea {
    Q_OBJECT

public:
    explicit DictionaryWordList(LearnedDictionary& dictionary, QWidget* parent = nullptr);

    // Replaces every section; the scroll position stays where the user left it.
    void showEntries(const LearnedDictionary::Entries& entries);

private:
    QWidget* section(const std::string& language, const std::vector<DictionaryEntry>& words);

    LearnedDictionary& dictionary_;
    QVBoxLayout* content_;
    QWidget* sections_ = nullptr;  // the sections of the latest entries
};

}  // namespace tessora
