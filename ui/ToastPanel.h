#pragma once

#include <QWidget>

class QLabel;

namespace tessora {

// The toast's window: one line of white text on a dark, translucent rounded panel, above
// every other window. It never takes the focus and lets clicks through to the windows
// below, so a toast never gets in the way of typing.
class ToastPanel : public QWidget {
    Q_OBJECT

public:
    ToastPanel();

    // Shows the text on one line, as wide as it needs, however long.
    void setMessage(const QString& message);
    // Puts the panel's centre on the area's centre.
    void centreIn(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
};

}  // namespace tessora
