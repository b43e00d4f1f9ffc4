#pragma once

#include <QString>
#include <QSvgRenderer>
#include <QWidget>

namespace tessora {

// The settings window's band at the top: the brand mark, the name and the version on a
// dotted paper background, closed by a faint line. Its colours are the paper's own, not the
// desktop theme's, so it reads the same under light and dark themes.
class BrandHeaderView : public QWidget {
    Q_OBJECT

public:
    // An empty version shows as "—".
    BrandHeaderView(int keyHeight, QString version, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintDots(QPainter& painter) const;
    void paintMark(QPainter& painter);

    QSvgRenderer mark_;
    const int markSide_;
};

}  // namespace tessora
