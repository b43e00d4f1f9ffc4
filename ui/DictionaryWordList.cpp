/*
 * Lists words under a header for each language in a scroll area. showEntries rebuilds everything
 * on each call: it asks section for one block per language that has words, then swaps the whole
 * set for the previous one, which sections_ points to.
 */
#include "ui/DictionaryWordList.h"

#include "ui/DictionaryLanguageName.h"
#include "ui/DictionaryWordRow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr int headerLeft = 12;
constexpr int headerTop = 12;
constexpr int headerBottom = 4;
constexpr int listBottom = 8;

}  // namespace

DictionaryWordList::DictionaryWordList(LearnedDictionary& dictionary, QWidget* parent)
    : QScrollArea(parent), dictionary_(dictionary) {
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, as there is no horizontal scroll bar to reach
    // anything wider.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content_ = new QVBoxLayout(content);
    content_->setContentsMargins(0, 0, 0, listBottom);
    // The stretch stays last, below the sections inserted at index 0, and keeps a short list at
    // the top.
    content_->addStretch();
    setWidget(content);
}

void DictionaryWordList::showEntries(const LearnedDictionary::Entries& entries) {
    // The new sections go in before the old ones leave, so the content never shrinks to
    // nothing in between and the scroll bar keeps its place.
    auto* fresh = new QWidget;
    auto* layout = new QVBoxLayout(fresh);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [language, words] : entries) {
        if (!words.empty()) layout->addWidget(section(language, words));
    }
    content_->insertWidget(0, fresh);
    // This deletes the old rows too, so showEntries must not run inside a row's own click handler;
    // DictionaryView queues its refresh.
    delete sections_;
    sections_ = fresh;
}

QWidget* DictionaryWordList::section(const std::string& language, const std::vector<DictionaryEntry>& words) {
    auto* group = new QWidget;
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const QString key = QString::fromStdString(language);
    auto* header = new QLabel(dictionaryLanguageName(key));
    header->setObjectName(QStringLiteral("section:") + key);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setContentsMargins(headerLeft, headerTop, headerLeft, headerBottom);
    layout->addWidget(header);

    // The row gets the language key as the dictionary holds it, not the name shown in the header.
    for (const DictionaryEntry& entry : words) layout->addWidget(new DictionaryWordRow(dictionary_, language, entry));
    return group;
}

}  // namespace tessora
