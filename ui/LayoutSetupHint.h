#pragma once

#include <QCoreApplication>
#include <QString>

namespace tessora {

// How to add a second keyboard layout on the desktop at hand, for a user who has one only:
// Tessora switches between layouts the user set up and never changes the keyboard itself.
class LayoutSetupHint {
    Q_DECLARE_TR_FUNCTIONS(tessora::LayoutSetupHint)

public:
    // The desktop as XDG_CURRENT_DESKTOP names it; insideFcitx when the layouts are the
    // input methods of Fcitx 5. Rich text.
    static QString steps(const QString& desktop, bool insideFcitx);
};

}  // namespace tessora
