#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tessora {

// The settings' type: sizes in pixels, as the layout was drawn, whatever the desktop's
// font size.
inline constexpr int settingsTitleSize = 13;
inline constexpr int settingsNoteSize = 11;

// Plain text: names of the user's applications and rules are shown as they are.
QLabel* settingsLabel(const QString& text, int pixelSize);
// Heads a section, at the desktop's size.
QLabel* settingsHeadline(const QString& text);
// A secondary, word-wrapped explanation.
QLabel* settingsNote(const QString& text);
// A title over its explanation.
QWidget* settingsCaption(const QString& title, QLabel* note);
// Text that is typed or read letter by letter: triggers, ids, example words.
QLabel* settingsCodeLabel(const QString& text, int pixelSize, QFont::Weight weight = QFont::Normal);
void setPixelSize(QWidget* widget, int pixelSize);
// Drawn in the theme's colour for secondary text.
void makeSecondary(QWidget* widget);

}  // namespace tessora
