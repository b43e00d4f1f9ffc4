/*
 * Draws small symbols as a Qt icon engine. Qt reaches the drawing through paint, or through
 * pixmap, which clears a pixmap and then calls paint. paint maps a square canvas onto the target
 * and sets pen and brush; the method for the shape then works in canvas units alone.
 */
#include "ui/DictionaryGlyph.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tessora {

namespace {

constexpr double canvas = 16.0;
constexpr double strokeWidth = 1.5;

}  // namespace

// QIcon takes ownership of the engine, so nothing here deletes it.
QIcon DictionaryGlyph::icon(Shape shape, const QColor& color) { return QIcon(new DictionaryGlyph(shape, color)); }

DictionaryGlyph::DictionaryGlyph(Shape shape, const QColor& color) : shape_(shape), color_(color) {}

// Qt clones the engine when a shared icon has to detach, so any field added to the class must be
// carried over here.
QIconEngine* DictionaryGlyph::clone() const { return new DictionaryGlyph(shape_, color_); }

QPixmap DictionaryGlyph::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap it draws on is returned.
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
    }
    return pixmap;
}

void DictionaryGlyph::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) {
    const double side = std::min(rect.width(), rect.height());
    QColor color = color_;
    if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() / 2);

    // The painter belongs to the caller, so its transform, pen and brush are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The glyph takes the largest centred square: a 20 × 16 target gives side 16 and a shift of 2
    // to the right. The shift comes before the scaling, so it counts in target units.
    painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter->scale(side / canvas, side / canvas);
    // The pen scales with the canvas: at side 32 the stroke is 3 units wide.
    painter->setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(color);
    switch (shape_) {
        case Shape::book: paintBook(*painter); break;
        case Shape::checkCircle: paintCheckCircle(*painter); break;
        case Shape::lock: paintLock(*painter); break;
    }
    painter->restore();
}

void DictionaryGlyph::paintBook(QPainter& painter) const {
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(3, 1.5, 10.5, 13), 1.5, 1.5);
    painter.drawLine(QPointF(5.5, 1.5), QPointF(5.5, 14.5));
    painter.drawLine(QPointF(8, 5), QPointF(11, 5));
}

void DictionaryGlyph::paintCheckCircle(QPainter& painter) const {
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QPainterPath check(QPointF(5, 8.2));
    check.lineTo(7.2, 10.4);
    check.lineTo(11, 5.8);
    painter.drawPath(check);
}

void DictionaryGlyph::paintLock(QPainter& painter) const {
    painter.drawRoundedRect(QRectF(3, 7, 10, 7.5), 1.5, 1.5);
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle(QPointF(5.2, 7));
    shackle.lineTo(5.2, 5.2);
    // The arc runs clockwise from the left end (5.2, 5.2) over the top to (10.8, 5.2), so it meets
    // both straight legs without a gap.
    shackle.arcTo(QRectF(5.2, 2.4, 5.6, 5.6), 180, -180);
    shackle.lineTo(10.8, 7);
    painter.drawPath(shackle);
}


}  // namespace tessora
