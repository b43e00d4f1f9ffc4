#pragma once

#include <QCoreApplication>
#include <QString>

namespace tessora {

// Which part of Tessora watches the keys on this session, and why, as the tray and the
// settings tell it. The addon inside Fcitx 5 sees the keys only of applications that type
// through that framework, so it watches them only where they do; otherwise the program
// watches the X keyboard itself, even while an unused fcitx5 runs with the addon.
class BackendChoice {
    Q_DECLARE_TR_FUNCTIONS(tessora::BackendChoice)

public:
    enum class Watcher {
        program,  // the X11 backend: the program holds the keyboard
        addon,    // the program is the addon's face
        nobody,   // Wayland without the addon: the program shows how to turn it on
    };

    struct Facts {
        bool addonAnswers = false;
        // Applications have fields in the addon's framework (XIM programs aside).
        bool addonServes = false;
        // The session's toolkits are told to type through Fcitx (GTK_IM_MODULE and the like).
        bool toolkitsUseFcitx = false;
        bool wayland = false;
    };

    static BackendChoice from(const Facts& facts);
    // The facts of this process's session: its environment and the addon's answer.
    static Facts sessionFacts(bool addonAnswers, bool addonServes);

    Watcher watcher() const { return watcher_; }
    // A few words for the tray menu: who watches the keys.
    QString summary() const;
    // One sentence: who watches the keys and why.
    QString explanation() const;

private:
    BackendChoice(Watcher watcher, Facts facts) : watcher_(watcher), facts_(facts) {}

    Watcher watcher_;
    Facts facts_;
};

}  // namespace tessora
