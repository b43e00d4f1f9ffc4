/*
 * Hands the beep straight to Qt and keeps no state.
 */
#include "platform/qt/QtAlertSound.h"

#include <QApplication>

namespace tessora {

void QtAlertSound::beep() { QApplication::beep(); }

}  // namespace tessora
