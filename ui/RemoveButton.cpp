/*
 * Paints a red disc with a white minus bar in place of the style's own button, and leaves clicks
 * and the pressed state to QToolButton.
 */
#include "ui/RemoveButton.h"

#include <QPainter>

namespace tessora {

namespace {

constexpr int side = 16;
// Of the side.
constexpr double barWidth = 0.5;
// With a side of 16 the bar is 8 wide and 2 high.
constexpr double barHeight = 0.125;
const QColor red(0xE5, 0x48, 0x4D);
const QColor pressedRed(0xC2, 0x37, 0x3C);

}  // namespace

RemoveButton::RemoveButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("remove"));
    setToolTip(tr("Remove"));
    // The button has no text, so screen readers depend on this name.
    setAccessibleName(tr("Remove"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(side, side);
}

void RemoveButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? pressedRed : red);
    painter.drawEllipse(rect());
    QRectF bar(0, 0, width() * barWidth, height() * barHeight);
    bar.moveCenter(QRectF(rect()).center());
    painter.setBrush(Qt::white);
    // A radius of half the bar's height rounds its ends completely.
    painter.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
}

}  // namespace tessora
