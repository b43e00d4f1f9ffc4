#pragma once

#include "judgement/LearnedDictionary.h"

#include <QWidget>

#include <string>

namespace tessora {

// One word of one language: the word, its state (a click flips it) and a remove button.
// The changes go straight to the dictionary; the row itself never changes, the list is
// rebuilt when the dictionary publishes.
class DictionaryWordRow : public QWidget {
    Q_OBJECT

public:
    DictionaryWordRow(LearnedDictionary& dictionary, std::string language, DictionaryEntry entry,
                      QWidget* parent = nullptr);

private:
    void flipState();
    void removeWord();

    LearnedDictionary& dictionary_;
    const std::string language_;
    const DictionaryEntry entry_;
};

}  // namespace tessora
