/*
 * Draws one line of plain text, cut afresh at each paint to the width the label has at that
 * moment.
 */
#include "ui/SettingsElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace tessora {

SettingsElidedLabel::SettingsElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// QLabel would ask for the full text's width here; 0 lets the layout squeeze the label.
QSize SettingsElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void SettingsElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

}  // namespace tessora
