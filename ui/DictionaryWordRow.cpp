/*
 * Builds one row from a word's entry and turns its two buttons into dictionary calls. Each call
 * passes the word together with its language, the pair the row stands for. The handlers read the
 * entry as it was when the row was built and touch no widget themselves.
 */
#include "ui/DictionaryWordRow.h"

#include "ui/DictionaryStateButton.h"
#include "ui/RemoveButton.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

namespace tessora {

namespace {

constexpr int wordPoints = 12;
constexpr int spacing = 8;
constexpr int horizontalMargin = 12;
constexpr int verticalMargin = 2;

}  // namespace

DictionaryWordRow::DictionaryWordRow(LearnedDictionary& dictionary, std::string language, DictionaryEntry entry,
                                     QWidget* parent)
    : QWidget(parent), dictionary_(dictionary), language_(std::move(language)), entry_(std::move(entry)) {
    const QString word = QString::fromStdString(entry_.word);
    // Keeps the children's object names apart from row to row: for language "en" and word "cat"
    // the label is word:en:cat and the state button state:en:cat.
    const QString name = QString::fromStdString(language_) + u':' + word;

    auto* wordLabel = new QLabel(word);
    wordLabel->setObjectName(QStringLiteral("word:") + name);
    QFont monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    monospace.setPointSize(wordPoints);
    wordLabel->setFont(monospace);

    auto* state = new DictionaryStateButton(entry_.state);
    state->setObjectName(QStringLiteral("state:") + name);
    connect(state, &QAbstractButton::clicked, this, &DictionaryWordRow::flipState);

    auto* remove = new RemoveButton;
    // Replaces the plain name that RemoveButton gives itself, which would be the same in each row.
    remove->setObjectName(QStringLiteral("remove:") + name);
    connect(remove, &QToolButton::clicked, this, &DictionaryWordRow::removeWord);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalMargin, verticalMargin, horizontalMargin, verticalMargin);
    layout->setSpacing(spacing);
    layout->addWidget(wordLabel);
    // Takes the spare width, so the word stays left and the buttons sit at the right edge.
    layout->addStretch();
    layout->addWidget(state);
    layout->addWidget(remove);
}

void DictionaryWordRow::flipState() {
    // A second click on the same row asks for the same state again rather than flipping back.
    const bool learned = entry_.state == DictionaryWordState::learned;
    dictionary_.setState(entry_.word, learned ? DictionaryWordState::neverTouch : DictionaryWordState::learned,
                         language_);
}

void DictionaryWordRow::removeWord() { dictionary_.remove(entry_.word, language_); }

}  // namespace tessora
