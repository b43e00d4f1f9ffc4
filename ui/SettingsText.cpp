/*
 * Builds the labels the settings share and adjusts their fonts and colours. The widgets come back
 * without a parent, so the caller must put them in a layout or own them.
 */
#include "ui/SettingsText.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr int captionSpacing = 3;

}  // namespace

QLabel* settingsLabel(const QString& text, int pixelSize) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    setPixelSize(label, pixelSize);
    return label;
}

QLabel* settingsHeadline(const QString& text) {
    auto* label = new QLabel(text);
    // Starts from the label's own font, so only the weight changes.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* settingsNote(const QString& text) {
    QLabel* note = settingsLabel(text, settingsNoteSize);
    note->setWordWrap(true);
    makeSecondary(note);
    return note;
}

QWidget* settingsCaption(const QString& title, QLabel* note) {
    auto* caption = new QWidget;
    auto* layout = new QVBoxLayout(caption);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(captionSpacing);
    layout->addWidget(settingsLabel(title, settingsTitleSize));
    layout->addWidget(note);
    return caption;
}

// The fixed-width font replaces the one settingsLabel set, size included, so the size has to be
// set again.
QLabel* settingsCodeLabel(const QString& text, int pixelSize, QFont::Weight weight) {
    QLabel* label = settingsLabel(text, pixelSize);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

void setPixelSize(QWidget* widget, int pixelSize) {
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    widget->setFont(font);
}

// Sets a palette role, not a colour, so the text follows the theme. SettingsElidedLabel paints
// with its foreground role and so is dimmed too.
void makeSecondary(QWidget* widget) { widget->setForegroundRole(QPalette::PlaceholderText); }

}  // namespace tessora
