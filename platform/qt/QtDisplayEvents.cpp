#include "platform/qt/QtDisplayEvents.h"

#include "platform/qt/QtWindowSystemEvents.h"

#include <QAbstractEventDispatcher>

// After Qt's headers: Xlib's macros (Bool, Status) break them.
#include "platform/x11/X11Display.h"

namespace tessora {

QtDisplayEvents::QtDisplayEvents(X11Display& display)
    : display_(display), notifier_(display.fileDescriptor(), QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { dispatch(); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &notifier_,
                     [this] { dispatch(); });
}

// Within a blocking wait of the program's the events wait: a key the user types meanwhile
// must not overtake the keys the program is typing.
void QtDisplayEvents::dispatch() {
    if (QtWindowSystemEvents::isProcessing()) return;
    display_.dispatchPendingEvents();
}

}  // namespace tessora
