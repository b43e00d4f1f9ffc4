#include "app/BackendChoice.h"

#include <cstdlib>
#include <string_view>

namespace tessora {

namespace {

bool environmentIs(const char* name, std::string_view value) {
    const char* set = std::getenv(name);
    return set != nullptr && std::string_view(set) == value;
}

bool environmentIsSet(const char* name) {
    const char* set = std::getenv(name);
    return set != nullptr && *set != '\0';
}

}  // namespace

BackendChoice BackendChoice::from(const Facts& facts) {
    if (facts.addonAnswers && (facts.wayland || facts.addonServes || facts.toolkitsUseFcitx)) {
        return {Watcher::addon, facts};
    }
    return {facts.wayland ? Watcher::nobody : Watcher::program, facts};
}

BackendChoice::Facts BackendChoice::sessionFacts(bool addonAnswers, bool addonServes) {
    return {.addonAnswers = addonAnswers,
            .addonServes = addonServes,
            .toolkitsUseFcitx = environmentIs("GTK_IM_MODULE", "fcitx") || environmentIs("QT_IM_MODULE", "fcitx"),
            .wayland = environmentIsSet("WAYLAND_DISPLAY") || environmentIs("XDG_SESSION_TYPE", "wayland")};
}

QString BackendChoice::summary() const {
    switch (watcher_) {
        case Watcher::addon:
            return tr("Working inside Fcitx 5");
        case Watcher::nobody:
            return tr("Not watching the keys");
        case Watcher::program:
            break;
    }
    return tr("Watching the X keyboard");
}

QString BackendChoice::explanation() const {
    switch (watcher_) {
        case Watcher::addon:
            return tr("Tessora works inside Fcitx 5, which the applications type through.");
        case Watcher::nobody:
            return tr("Tessora cannot see the keys: on Wayland it works inside Fcitx 5, which does not run with "
                      "Tessora's addon.");
        case Watcher::program:
            break;
    }
    if (facts_.addonAnswers) {
        return tr("Tessora watches the X keyboard itself: Fcitx 5 runs with Tessora's addon, but no application "
                  "types through it.");
    }
    return tr("Tessora watches the X keyboard itself: no Fcitx 5 with Tessora's addon runs.");
}

}  // namespace tessora
