#pragma once

#include "app/ApplicationShell.h"
#include "app/BackendChoice.h"
#include "app/RunningProgram.h"
#include "app/ShellSession.h"
#include "core/TessoraCore.h"
#include "platform/qt/QtSecretFieldWatch.h"

#include <memory>
#include <optional>

namespace tessora {

// The whole program on an X session: it watches the keyboard itself through the X11
// backend, judges the words and edits the text, under Qt's event loop, clipboard and bell.
// While it watches it holds the keyboards; destroying it stops the watch and gives them back.
class FullProgram : public RunningProgram {
public:
    // Launches the application. On the main thread, once the Qt application exists.
    FullProgram(std::unique_ptr<X11Display> display, const BackendChoice& backend);

    void openSettings() override { shell_.openSettings(); }

private:
    ApplicationShell::Environment environment(const BackendChoice& backend);

    ShellSession session_;
    std::optional<TessoraCore> core_;
    QtSecretFieldWatch secretFields_;
    ApplicationShell shell_;
};

}  // namespace tessora
