#pragma once

namespace tessora {

// Lets Qt take in what the window system has sent while the main thread is busy with the
// program's work. On X this is what keeps the clipboard working: Qt answers other
// applications' requests for what the program put there, and learns of other owners, only
// on the main thread, and the program waits there (for an application to copy or paste)
// in the middle of its work. None of the program's own work runs meanwhile: no timers, no
// input, and the program's X events wait for the loop.
class QtWindowSystemEvents {
public:
    // Handles what has arrived, without waiting. Main thread only; elsewhere it does nothing.
    static void processPending();
    // True while processPending runs, for event sources of the program's own to hold back.
    static bool isProcessing();
};

}  // namespace tessora
