/*
 * Stacks an optional headline, a framed box and any footers in an outer layout. Rows go to an
 * inner layout that belongs to the box from construction on, so callers can fill it at any time
 * afterwards.
 */
#include "ui/SettingsGroup.h"

#include "ui/SettingsText.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr int headerIndent = 4;
constexpr int boxPadding = 10;
constexpr int rowSpacing = 8;

}  // namespace

SettingsGroup::SettingsGroup(const QString& title, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), rows_(new QVBoxLayout) {
    layout_->setContentsMargins(0, 0, 0, 0);
    if (!title.isEmpty()) {
        QLabel* header = settingsHeadline(title);
        header->setContentsMargins(headerIndent, 0, 0, 0);
        layout_->addWidget(header);
    }

    // The box stands out from the form's background as the theme's base colour.
    auto* box = new QFrame;
    box->setFrameShape(QFrame::StyledPanel);
    box->setBackgroundRole(QPalette::Base);
    // A child widget paints no background of its own by default; without this the base colour
    // would not show.
    box->setAutoFillBackground(true);
    box->setLayout(rows_);
    rows_->setContentsMargins(boxPadding, boxPadding, boxPadding, boxPadding);
    rows_->setSpacing(rowSpacing);
    layout_->addWidget(box);
}

// Adds a note below what is already there; a second call adds a second note.
void SettingsGroup::setFooter(const QString& footer) {
    QLabel* note = settingsNote(footer);
    note->setContentsMargins(headerIndent, 0, 0, 0);
    layout_->addWidget(note);
}

}  // namespace tessora
