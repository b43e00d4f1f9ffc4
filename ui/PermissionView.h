#pragma once

#include <QWidget>

class QPushButton;

namespace tessora {

class KeyboardAccessService;

// Shown in place of the settings while the program cannot watch the keyboard: why, a way
// to ask again, and what to try when asking is not enough. On X11 the usual culprit is
// another program holding the keyboard grab.
class PermissionView : public QWidget {
    Q_OBJECT

public:
    // The keyboard access must outlive the view.
    explicit PermissionView(KeyboardAccessService& access, QWidget* parent = nullptr);

private:
    QPushButton* tryAgainButton();
    QPushButton* helpButton();
    void showHelp();

    KeyboardAccessService& access_;
};

}  // namespace tessora
