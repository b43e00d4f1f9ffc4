/*
 * Builds a page with an icon, a bold title and an explanation, stacked and kept at mid-height by
 * stretches. Everything happens in the constructor; the page keeps no state of its own.
 */
#include "ui/DictionaryEmptyState.h"

#include "ui/DictionaryGlyph.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr int padding = 32;
constexpr int spacing = 8;
constexpr int iconSide = 32;
constexpr int titlePoints = 13;
constexpr int explanationPoints = 11;

}  // namespace

DictionaryEmptyState::DictionaryEmptyState(QWidget* parent) : QWidget(parent) {
    // The drawn icon needs a fixed colour, read once here. The explanation below names the palette
    // role instead.
    const QColor dim = palette().color(QPalette::PlaceholderText);
    const QIcon drawnBook = DictionaryGlyph::icon(DictionaryGlyph::Shape::book, dim);
    // The desktop theme's icon comes first; the drawn book is used only when the theme has none.
    const QIcon book = QIcon::fromTheme(QStringLiteral("accessories-dictionary"), drawnBook);
    auto* icon = new QLabel;
    // With a pixel ratio of 2 the icon is asked for at 64 × 64 device pixels and still takes up 32
    // × 32, so it stays sharp.
    icon->setPixmap(book.pixmap(QSize(iconSide, iconSide), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);

    auto* title = new QLabel(tr("Your dictionary is empty"));
    title->setObjectName(QStringLiteral("emptyTitle"));
    QFont bold = title->font();
    bold.setPointSize(titlePoints);
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);

    auto* explanation = new QLabel(tr("Convert a word manually and Tessora remembers it as valid. Take an auto-switch "
                                      "back and it pins the word instead, so it is never rewritten again."));
    QFont small = explanation->font();
    small.setPointSize(explanationPoints);
    explanation->setFont(small);
    explanation->setForegroundRole(QPalette::PlaceholderText);
    explanation->setAlignment(Qt::AlignCenter);
    // Without wrapping, the label would demand the width of the whole text on one line.
    explanation->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addStretch();
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(explanation);
    layout->addStretch();
}

}  // namespace tessora
