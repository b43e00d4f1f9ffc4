/*
 * Draws a band of fixed height with a mark, a name and a version. The constructor places the two
 * texts as labels in a layout, and paintEvent paints everything else beneath them. Both sides
 * depend on markSide_: the constructor keeps that much of the left margin free, and paintMark
 * draws into it.
 */
#include "ui/BrandHeaderView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tessora {

namespace {

const QColor paper = QColor::fromRgbF(0.98f, 0.976f, 0.965f);
const QColor ink = QColor::fromRgbF(0.126f, 0.118f, 0.114f);
constexpr double dotOpacity = 0.06;
constexpr double dotDiameter = 3.6;
constexpr double dotStep = 11;
constexpr double dividerOpacity = 0.15;
constexpr double versionOpacity = 0.5;
constexpr double markShare = 0.6;  // of the band's height
constexpr int padding = 24;
constexpr int markGap = 14;
constexpr int namePixels = 28;
constexpr int versionPixels = 11;

// The colour is taken by value, so the shared constants keep their own opacity.
QColor faded(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// QLabel draws its text in the WindowText colour, so only that role is changed. The label is made
// without a parent; the layout it is added to gives it one.
QLabel* bandLabel(const QString& text, const QFont& font, const QColor& color, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace

// The mark's side is the height times markShare, rounded to a whole pixel: a height of 96 gives
// 57.6, so 58.
BrandHeaderView::BrandHeaderView(int keyHeight, QString version, QWidget* parent)
    : QWidget(parent),
      mark_(QStringLiteral(":/icons/BrandMark.svg")),
      markSide_(static_cast<int>(std::lround(keyHeight * markShare))) {
    setFixedHeight(keyHeight);

    QFont nameFont(QStringLiteral("serif"));
    // The hint steers Qt to another serif face when no family answers to the name.
    nameFont.setStyleHint(QFont::Serif);
    nameFont.setPixelSize(namePixels);
    nameFont.setWeight(QFont::DemiBold);
    QFont versionFont = font();
    versionFont.setPixelSize(versionPixels);
    const QString versionText = version.isEmpty() ? QStringLiteral("—") : tr("Version %1").arg(version);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // Equal stretches above and below keep the two labels together at mid-height.
    texts->addStretch();
    texts->addWidget(bandLabel(QStringLiteral("Tessora"), nameFont, ink, QStringLiteral("brandName")));
    texts->addWidget(bandLabel(versionText, versionFont, faded(ink, versionOpacity), QStringLiteral("version")));
    texts->addStretch();

    // The mark is painted in the space the left margin keeps free.
    auto* layout = new QHBoxLayout(this);
    // With a mark side of 58 the left margin is 24 + 58 + 14 = 96 pixels.
    layout->setContentsMargins(padding + markSide_ + markGap, 0, padding, 0);
    layout->addLayout(texts);
    layout->addStretch();
}

void BrandHeaderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The paper is opaque and would cover anything painted before it, so it goes first.
    painter.fillRect(rect(), paper);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDots(painter);
    paintMark(painter);
    painter.setPen(QPen(faded(ink, dividerOpacity), 1));
    // A line one pixel wide centred half a pixel above the bottom edge fills exactly the last
    // pixel row. On a whole coordinate antialiasing would smear it over two.
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

void BrandHeaderView::paintDots(QPainter& painter) const {
    // Without a pen the dots are fill only, so no outline adds to their diameter.
    painter.setPen(Qt::NoPen);
    painter.setBrush(faded(ink, dotOpacity));
    // Centred between grid lines, so the band's edges stay plain paper.
    for (double y = dotStep / 2; y < height(); y += dotStep) {
        // Centres fall at 5.5, 16.5, 27.5 and so on: a band 33 pixels wide gets three columns.
        for (double x = dotStep / 2; x < width(); x += dotStep) {
            painter.drawEllipse(QPointF(x, y), dotDiameter / 2, dotDiameter / 2);
        }
    }
}

void BrandHeaderView::paintMark(QPainter& painter) {
    if (!mark_.isValid()) return;
    // The image is fitted into a square of markSide_ and centred there. At a band height of 96, an
    // image of 200 × 100 becomes 58 × 29 and starts 33.5 pixels from the top.
    const QSizeF size = QSizeF(mark_.defaultSize()).scaled(markSide_, markSide_, Qt::KeepAspectRatio);
    const QRectF area(padding + (markSide_ - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                      size.height());
    mark_.render(&painter, area);
}

}  // namespace tessora
