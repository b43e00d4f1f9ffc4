/*
 * Adds one to the count that beeps() gives; nothing sets it back.
 */
#include "platform/sim/SimAlertSound.h"

namespace tessora {

void SimAlertSound::beep() { ++beeps_; }

}  // namespace tessora
