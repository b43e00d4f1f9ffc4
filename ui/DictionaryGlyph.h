#pragma once

#include <QColor>
#include <QIcon>
#include <QIconEngine>

namespace tessora {

// The dictionary window's small symbols, drawn in one colour at any size, so they look
// the same whatever icon theme the desktop has (or none).
class DictionaryGlyph : public QIconEngine {
public:
    enum class Shape { book, checkCircle, lock };

    static QIcon icon(Shape shape, const QColor& color);

    DictionaryGlyph(Shape shape, const QColor& color);
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    // Qt's default leaves the pixmap's background undefined; the glyph needs it clear.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    // Each draws on a 16 × 16 canvas.
    void paintBook(QPainter& painter) const;
    void paintCheckCircle(QPainter& painter) const;
    void paintLock(QPainter& painter) const;

    Shape shape_;
    QColor color_;
};

}  // namespace tessora
