#include "platform/x11/X11Desktop.h"

namespace tessora {

X11Desktop::X11Desktop(X11Display& display, Clipboard& clipboard, MainQueue& queue)
    : sources_(display),
      settings_(display),
      windows_(display),
      workspace_(windows_),
      secureInput_(workspace_),
      grabs_(display),
      access_(grabs_),
      injector_(display, sources_, queue),
      postedKeys_(injector_),
      router_({display, grabs_, sources_, injector_, postedKeys_, workspace_, secureInput_, queue}),
      poster_(router_, workspace_),
      editor_({poster_, accessibility_, workspace_, clipboard, queue}),
      focus_(display, {[this](Window focus) { workspace_.focusChanged(focus); },
                       [this](bool grabbed) { secureInput_.grabChanged(grabbed); }}) {}

}  // namespace tessora
