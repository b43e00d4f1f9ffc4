#pragma once

#include <QWidget>

class QPushButton;

namespace tessora {

class TrustService;

// Shown in place of the settings while the program cannot watch the keyboard: why, a way
// to ask again, and what to try when asking is not enough. On X11 the usual culprit is
// another program holding the keyboard grab.
class PermissionView : public QWidget {
    Q_OBJECT

public:
    // The trust service must outlive the view.
    explicit PermissionView(TrustService& trust, QWidget* parent = nullptr);

private:
    QPushButton* tryAgainButton();
    QPushButton* helpButton();
    void showHelp();

    TrustService& trust_;
};

}  // namespace tessora
