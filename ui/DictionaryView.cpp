/*
 * Shows either an empty page or the word list, with a line of counts below. refresh is the one
 * path from the dictionary to the screen: it reads the entries, updates the summary and the list,
 * then picks the page. The constructor calls it once directly; after that the observer queues it
 * for each publication.
 */
#include "ui/DictionaryView.h"

#include "ui/DictionaryEmptyState.h"
#include "ui/DictionaryWordList.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tessora {

namespace {

constexpr QSize smallestSize(380, 320);
constexpr int summaryPoints = 11;
constexpr int footerHorizontal = 12;
constexpr int footerVertical = 8;

}  // namespace

DictionaryView::DictionaryView(LearnedDictionary& dictionary, QWidget* parent)
    : QWidget(parent),
      dictionary_(dictionary),
      content_(new QStackedWidget),
      emptyState_(new DictionaryEmptyState),
      wordList_(new DictionaryWordList(dictionary)),
      summary_(new QLabel) {
    setMinimumSize(smallestSize);
    emptyState_->setObjectName(QStringLiteral("emptyState"));
    wordList_->setObjectName(QStringLiteral("wordList"));
    content_->addWidget(emptyState_);
    content_->addWidget(wordList_);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    summary_->setObjectName(QStringLiteral("summary"));
    QFont small = summary_->font();
    small.setPointSize(summaryPoints);
    summary_->setFont(small);
    summary_->setForegroundRole(QPalette::PlaceholderText);
    summary_->setContentsMargins(footerHorizontal, footerVertical, footerHorizontal, footerVertical);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The pages take all spare height, so the footer keeps its own.
    layout->addWidget(content_, 1);
    layout->addWidget(divider);
    layout->addWidget(summary_);

    // The published entries are ignored because refresh reads the current ones when it runs. The
    // queued call runs in the event loop of the view's thread, and Qt drops it if the view is
    // destroyed first.
    observer_ = dictionary_.addObserver([this](const LearnedDictionary::Entries&) {
        QMetaObject::invokeMethod(this, &DictionaryView::refresh, Qt::QueuedConnection);
    });
    // The observer is already in place, so a change made around this first fill still leads to a
    // refresh.
    refresh();
}

// The callback holds a bare pointer to the view, so it must be removed before the view is gone.
DictionaryView::~DictionaryView() { dictionary_.removeObserver(observer_); }

QString DictionaryView::summary(const LearnedDictionary::Entries& entries) {
    int words = 0;
    int pinned = 0;
    for (const auto& [language, list] : entries) {
        words += static_cast<int>(list.size());
        pinned += static_cast<int>(std::count_if(list.begin(), list.end(), [](const DictionaryEntry& entry) {
            return entry.state == DictionaryWordState::neverTouch;
        }));
    }
    // "1 word" stands apart so English needs no plural forms; other languages give
    // "%n words" theirs.
    const QString wordCount = words == 1 ? tr("1 word") : tr("%n words", nullptr, words);
    // tr fills %n with the pinned count and leaves %1 for arg, so 3 words with 1 pinned come out
    // as "3 words, 1 protected".
    return tr("%1, %n protected", nullptr, pinned).arg(wordCount);
}

void DictionaryView::refresh() {
    // One local copy feeds the summary, the list and the choice of page, so the three agree with
    // each other.
    const LearnedDictionary::Entries entries = dictionary_.entries();
    summary_->setText(summary(entries));
    wordList_->showEntries(entries);
    // A language whose list is empty does not count as content, and all_of is also true when there
    // are no languages at all.
    const bool empty = std::all_of(entries.begin(), entries.end(), [](const auto& language) {
        return language.second.empty();
    });
    // The cast gives both branches of the conditional a common type.
    content_->setCurrentWidget(empty ? static_cast<QWidget*>(emptyState_) : wordList_);
}

}  // namespace tessora
