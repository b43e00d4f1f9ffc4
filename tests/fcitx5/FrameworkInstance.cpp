/*
 * Runs an fcitx framework inside the test process, with two addons compiled into it in place of
 * installed ones. The constructor describes the addons in a temporary data folder, points fcitx at
 * it and only then builds the instance; the loader has to be registered before the event loop
 * starts and addons are loaded. The tests run from a callback scheduled on that loop, so the
 * framework is live around them, and a global pointer gives them access for as long as the run
 * lasts.
 */
#include "tests/fcitx5/FrameworkInstance.h"

#include <clipboard_public.h>
#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/log.h>
#include <fcitx-utils/testing.h>
#include <fcitx/addonfactory.h>
#include <fcitx/addoninstance.h>
#include <fcitx/addonloader.h>
#include <fcitx/addonmanager.h>
#include <fcitx/inputmethodengine.h>
#include <fcitx/inputmethodentry.h>
#include <fcitx/inputmethodgroup.h>
#include <fcitx/inputmethodmanager.h>

#include <fstream>

namespace tessora::test {

namespace {

class PassingKeyboard : public fcitx::InputMethodEngine {
public:
    std::vector<fcitx::InputMethodEntry> listInputMethods() override {
        std::vector<fcitx::InputMethodEntry> entries;
        entries.emplace_back("keyboard-us", "English (US)", "en", "keyboard");
        entries.emplace_back("keyboard-ru", "Russian", "ru", "keyboard");
        return entries;
    }
    void keyEvent(const fcitx::InputMethodEntry&, fcitx::KeyEvent&) override {}
};

// Named as the framework's clipboard module, whose functions are looked up by that name.
class Clipboard : public fcitx::AddonInstance {
public:
    std::string primary(const fcitx::InputContext*) { return primary_; }
    void set(std::string text) { primary_ = std::move(text); }

private:
    std::string primary_;
    // Publishes the member under the signature that clipboard_public.h declares, so a caller going
    // through the addon interface reaches it.
    FCITX_ADDON_EXPORT_FUNCTION(Clipboard, primary);
};

template <typename Addon>
class Factory : public fcitx::AddonFactory {
    fcitx::AddonInstance* create(fcitx::AddonManager*) override { return new Addon; }
};

Factory<PassingKeyboard> keyboardFactory;
Factory<Clipboard> clipboardFactory;
// The keys match the names given to writeAddon(), which is how a description finds its factory.
// The registry keeps pointers, so the factories are globals defined before it.
fcitx::StaticAddonRegistry registry{{"keyboard", &keyboardFactory}, {"clipboard", &clipboardFactory}};
FrameworkInstance* running = nullptr;

// The stream is a temporary: it is flushed and closed when the statement ends, so the description
// is complete before the instance reads it.
void writeAddon(const std::filesystem::path& folder, const std::string& name, const std::string& category) {
    std::ofstream(folder / (name + ".conf")) << "[Addon]\nName=" << name << "\nType=StaticLibrary\nLibrary=" << name
                                             << "\nCategory=" << category << "\nVersion=5.0.21\n";
}

Clipboard& clipboardOf(fcitx::Instance& instance) {
    return *static_cast<Clipboard*>(instance.addonManager().addon("clipboard"));
}

}  // namespace

FrameworkInstance::FrameworkInstance() : folder_(TemporaryFolder::create()) {
    const auto addons = folder_->path() / "addon";
    std::filesystem::create_directories(addons);
    writeAddon(addons, "keyboard", "InputMethod");
    writeAddon(addons, "clipboard", "Module");
    fcitx::setupTestingEnvironment(folder_->path().string(), {}, {folder_->path().string()});
    fcitx::Log::setLogRule("default=1");
    // Disabling all addons and enabling two keeps any installed on the machine out of the tests.
    // They are arrays because the instance takes writable char pointers, which string literals do
    // not convert to.
    static char program[] = "fcitx5_tests", disable[] = "--disable=all", enable[] = "--enable=keyboard,clipboard";
    static char* arguments[] = {program, disable, enable};
    instance_ = std::make_unique<fcitx::Instance>(3, arguments);
    instance_->addonManager().registerDefaultLoader(&registry);
}

int FrameworkInstance::run(const std::function<int()>& tests) {
    FrameworkInstance framework;
    running = &framework;
    // Stays 1, a failure, if the loop ends before the tests have run.
    int result = 1;
    // Declared after the framework, so it is destroyed first, while the event loop it is attached
    // to still exists.
    fcitx::EventDispatcher dispatcher;
    dispatcher.attach(&framework.instance().eventLoop());
    dispatcher.schedule([&] {
        clipboardOf(framework.instance());  // loads it
        framework.useInputMethods({"keyboard-us", "keyboard-ru"});
        result = tests();
        framework.instance().exit();
    });
    framework.instance().exec();
    running = nullptr;
    return result;
}

FrameworkInstance& FrameworkInstance::current() { return *running; }

void FrameworkInstance::useInputMethods(const std::vector<std::string>& inputMethods) {
    auto& manager = instance_->inputMethodManager();
    // Reusing the current group's name makes setGroup() replace that group instead of describing
    // another one.
    fcitx::InputMethodGroup group(manager.currentGroup().name());
    for (const auto& name : inputMethods) group.inputMethodList().emplace_back(name);
    group.setDefaultLayout("us");
    manager.setGroup(group);
    // Follows setGroup(), which would otherwise overwrite the default. front() needs a list that
    // is not empty.
    manager.setDefaultInputMethod(inputMethods.front());
}

void FrameworkInstance::setPrimarySelection(std::string text) { clipboardOf(*instance_).set(std::move(text)); }

}  // namespace tessora::test
