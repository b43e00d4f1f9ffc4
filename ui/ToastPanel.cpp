/*
 * Builds the toast's window once and then refits it for each message. The constructor fixes the
 * window flags, font and colours, setMessage sizes the window to the text, and centreIn places it
 * from its current size, so it belongs after setMessage. The label paints the text over the
 * rounded background drawn by paintEvent.
 */
#include "ui/ToastPanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tessora {

namespace {

constexpr int panelHeight = 74;
constexpr int leastWidth = 140;
constexpr int horizontalPadding = 44;  // both sides together
constexpr qreal cornerRadius = 16;
constexpr int fontPixelSize = 16;
constexpr QColor background(28, 28, 30, 205);

}  // namespace

ToastPanel::ToastPanel()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint),
      label_(new QLabel(this)) {
    // Leaves the corners outside the rounded rectangle see-through, since paintEvent fills nothing
    // there.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    label_->setObjectName("message");
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    QFont font = label_->font();
    font.setPixelSize(fontPixelSize);
    font.setWeight(QFont::DemiBold);
    label_->setFont(font);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label_->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
}

void ToastPanel::setMessage(const QString& message) {
    label_->setText(message);
    const int textWidth = QFontMetrics(label_->font()).horizontalAdvance(message);
    // A text 60 pixels wide would need 104 and gets the least width of 140; one of 200 gets 244.
    // No upper bound applies.
    setFixedSize(std::max(textWidth + horizontalPadding, leastWidth), panelHeight);
}

void ToastPanel::centreIn(const QRect& area) {
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void ToastPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}

}  // namespace tessora
