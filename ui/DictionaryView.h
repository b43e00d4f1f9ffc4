#pragma once

#include "judgement/LearnedDictionary.h"

#include <QWidget>

class QLabel;
class QStackedWidget;

namespace tessora {

class DictionaryEmptyState;
class DictionaryWordList;

// Every learned and pinned word by language, with a summary of the counts below. The user
// flips a word's state or removes it here; the view follows the dictionary's publications.
// Publications may arrive on any thread; the view rebuilds later on its own, which also
// keeps a clicked button alive until its click has been handled. The dictionary must
// outlive the view.
class DictionaryView : public QWidget {
    Q_OBJECT

public:
    explicit DictionaryView(LearnedDictionary& dictionary, QWidget* parent = nullptr);
    ~DictionaryView() override;

private:
    // "3 words, 1 protected": all entries, and the pinned ones among them.
    static QString summary(const LearnedDictionary::Entries& entries);
    void refresh();

    LearnedDictionary& dictionary_;
    QStackedWidget* content_;
    DictionaryEmptyState* emptyState_;
    DictionaryWordList* wordList_;
    QLabel* summary_;
    LearnedDictionary::ObserverId observer_;
};

}  // namespace tessora
