/*
 * Shows the dictionary's word counts in one line beside a button that calls the function it was
 * given. summary makes the text, first from the entries at construction, then from those the
 * observation passes in. The section itself never changes the dictionary.
 */
#include "ui/DictionarySettingsSection.h"

#include "ui/SettingsText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>

namespace tessora {

DictionarySettingsSection::DictionarySettingsSection(LearnedDictionary& dictionary,
                                                     std::function<void()> showDictionary, QWidget* parent)
    : SettingsGroup(tr("Dictionary"), parent), summary_(settingsNote(summary(dictionary.entries()))) {
    summary_->setObjectName(QStringLiteral("dictionarySummary"));
    auto* open = new QPushButton(tr("Open…"));
    open->setObjectName(QStringLiteral("openDictionary"));
    connect(open, &QPushButton::clicked, this, [showDictionary = std::move(showDictionary)] {
        // An empty function is allowed and makes the click do nothing; calling it would throw.
        if (showDictionary) showDictionary();
    });

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The caption takes the spare width, leaving the button its own size at the end of the row.
    layout->addWidget(settingsCaption(tr("Dictionary"), summary_), 1);
    layout->addWidget(open, 0, Qt::AlignVCenter);
    rows()->addWidget(row);

    observation_ = Observation::of(
        dictionary, [this](const LearnedDictionary::Entries& entries) { summary_->setText(summary(entries)); });
}

QString DictionarySettingsSection::summary(const LearnedDictionary::Entries& entries) {
    std::size_t all = 0;
    std::size_t pinned = 0;
    // One language with 3 words, 1 of them pinned, and another with 2 unpinned words give all = 5
    // and pinned = 1, which reads "4 learned, 1 never touched." Languages with empty lists add
    // nothing, so they alone still lead to the explanation below.
    for (const auto& [language, words] : entries) {
        all += words.size();
        const auto neverTouch = std::ranges::count(words, DictionaryWordState::neverTouch, &DictionaryEntry::state);
        pinned += static_cast<std::size_t>(neverTouch);
    }
    if (all == 0) {
        return tr("Words you convert manually are remembered as valid; words whose auto-switch you take back are "
                  "pinned so they are never rewritten.");
    }
    return tr("%1 learned, %2 never touched.").arg(all - pinned).arg(pinned);
}

}  // namespace tessora
