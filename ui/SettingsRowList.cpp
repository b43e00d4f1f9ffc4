/*
 * Keeps a column of row widgets and swaps it whole.
 */
#include "ui/SettingsRowList.h"

#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr int rowSpacing = 6;

}  // namespace

SettingsRowList::SettingsRowList(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(rowSpacing);
}

void SettingsRowList::replaceRows(const std::vector<QWidget*>& rows) {
    // takeAt returns null once the layout is empty. It detaches only the layout item, which is
    // ours to delete; the widget stays a visible child until hidden.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (QWidget* row : rows) layout_->addWidget(row);
}

}  // namespace tessora
