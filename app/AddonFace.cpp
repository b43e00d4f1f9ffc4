#include "app/AddonFace.h"

#include "judgement/LearnedDictionary.h"
#include "support/Logger.h"

namespace tessora {

AddonFace::AddonFace(std::unique_ptr<X11Display> display, std::unique_ptr<AddonLink> addon,
                     const BackendChoice& backend)
    : addon_(std::move(addon)), session_(std::move(display)), shell_(environment(backend)) {
    shell_.launch();
}

ApplicationShell::Environment AddonFace::environment(const BackendChoice& backend) {
    auto environment = session_.environment(access_, backend, [this]() -> TessoraCore& { return createCore(); });
    environment.addon = addon_.get();
    return environment;
}

// The addon learns the words and its toasts are shown here; the dictionary window's words
// are read again a moment later, since the addon writes the word on a thread of its own
// after it sends the toast.
TessoraCore& AddonFace::createCore() {
    logger().info("the input method addon watches the keys; this program is its face");
    core_.emplace(session_.ports(access_), ShellSession::files());
    relay_.emplace(AddonSettingsRelay::Collaborators{*core_, session_.preferences(), session_.desktop().queue(), *addon_});
    QObject::connect(addon_.get(), &AddonLink::toast, [this](const QString& text, const QString& argument) {
        session_.toast().show(text.toStdString(), argument.toStdString());
        learnedReload_ = session_.desktop().queue().runAfter(0.5, [this] { core_->learned().reload(); });
    });
    QObject::connect(addon_.get(), &AddonLink::fileNotice,
                     [this](const StoreFileNotice& notice) { session_.storeFileNotices().show(notice); });
    return *core_;
}

}  // namespace tessora
