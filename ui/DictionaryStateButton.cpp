/*
 * Paints a word's state as a clickable capsule. The constructor derives tint, label, tooltip and
 * icon from the state, and nothing changes them later, so a new state needs a new button. sizeHint
 * and paintEvent share the same paddings and gap and have to be changed together.
 */
#include "ui/DictionaryStateButton.h"

#include "ui/DictionaryGlyph.h"

#include <QPainter>

namespace tessora {

namespace {

const QColor orange(255, 149, 0);
constexpr double washOpacity = 0.15;
constexpr int fontPoints = 10;
constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 3;
constexpr int iconGap = 4;

}  // namespace

DictionaryStateButton::DictionaryStateButton(DictionaryWordState state, QWidget* parent) : QAbstractButton(parent) {
    // Any state other than learned is shown as "Never touch".
    const bool learned = state == DictionaryWordState::learned;
    tint_ = learned ? palette().color(QPalette::PlaceholderText) : orange;
    setText(learned ? tr("Learned") : tr("Never touch"));
    setToolTip(learned ? tr("Treated as a valid word. Click to protect it from auto-switch.")
                       : tr("Auto-switch never rewrites this word. Click to unprotect."));
    setIcon(DictionaryGlyph::icon(learned ? DictionaryGlyph::Shape::checkCircle : DictionaryGlyph::Shape::lock, tint_));
    QFont small = font();
    small.setPointSize(fontPoints);
    setFont(small);
    // This follows setFont because the metrics are those of the current font; the icon becomes a
    // square as high as the text.
    setIconSize(QSize(fontMetrics().height(), fontMetrics().height()));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click does not give it the focus.
    setFocusPolicy(Qt::TabFocus);
}

// A text 50 wide and 14 high gives a width of 14 + 4 + 50 + 16 = 84 and a height of 14 + 6 = 20.
QSize DictionaryStateButton::sizeHint() const {
    const int width = iconSize().width() + iconGap + fontMetrics().horizontalAdvance(text());
    return QSize(width + 2 * horizontalPadding, fontMetrics().height() + 2 * verticalPadding);
}

void DictionaryStateButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the focus outline inside the widget, and a radius of half the
    // height makes the ends round.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = capsule.height() / 2;
    QColor wash = tint_;
    // The wash doubles from 0.15 to 0.30 while the button is held down.
    wash.setAlphaF(washOpacity * (isDown() ? 2 : 1));
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight)) : QPen(Qt::NoPen));
    painter.setBrush(wash);
    painter.drawRoundedRect(capsule, radius, radius);

    const QRect content = rect().adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QRect iconArea(content.topLeft(), QSize(iconSize().width(), content.height()));
    icon().paint(&painter, iconArea);
    painter.setPen(tint_);
    // The text starts past the icon and the gap, matching the sum in sizeHint.
    painter.drawText(content.adjusted(iconSize().width() + iconGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace tessora
