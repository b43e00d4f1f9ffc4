#pragma once

#include "addon/AddonBusService.h"
#include "judgement/BackgroundWarmUp.h"
#include "core/TessoraCore.h"
#include "platform/fcitx5/Fcitx5Desktop.h"
#include "platform/fcitx5/Fcitx5EventLoop.h"
#include "platform/fcitx5/Fcitx5LogSink.h"
#include "support/FilePreferencesStore.h"

#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/handlertable.h>
#include <fcitx/addoninstance.h>
#include <fcitx/event.h>

#include <memory>
#include <string>
#include <vector>

namespace fcitx {
class Instance;
}

namespace tessora {

// The program inside the input method framework: the core over the framework's ports,
// with the user's preferences and data files. Words pass untouched until the judgement has
// loaded on a thread of its own: nothing may keep the user's keys waiting.
class TessoraAddon : public fcitx::AddonInstance {
public:
    explicit TessoraAddon(fcitx::Instance& instance);
    ~TessoraAddon() override;

private:
    void start();
    TessoraCore::Ports ports();
    static TessoraCore::Files files();
    void warmUp();
    void warmedUp(double seconds);
    void offerOnTheBus();
    static std::string attachKey();
    void watchFields();
    bool servesApplications();
    void setPaused(bool paused);
    void reloadSettings();
    void applySettings();
    std::string currentLayout() const;

    fcitx::Instance& instance_;
    std::shared_ptr<Fcitx5LogSink> log_;
    Fcitx5EventLoop loop_;
    Fcitx5Desktop desktop_;
    FilePreferencesStore preferences_;
    std::unique_ptr<AddonBusService> bus_;
    std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>> layoutWatch_;
    std::vector<std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>>> fieldWatches_;
    std::unique_ptr<TessoraCore> core_;
    fcitx::EventDispatcher dispatcher_;
    std::unique_ptr<BackgroundWarmUp> warmUp_;
};

}  // namespace tessora
