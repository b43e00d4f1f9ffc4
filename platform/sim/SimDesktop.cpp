#include "platform/sim/SimDesktop.h"

#include "platform/KeyCodes.h"
#include "platform/TerminalApplications.h"
#include "platform/sim/SimKeyBindings.h"
#include "platform/sim/SimKeyboard.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimTerminalKeyBindings.h"
#include "platform/sim/SimTextField.h"
#include "platform/sim/SimUser.h"

namespace tessora {

namespace {

SimApplication defaultApplication() { return SimApplication{"org.example.Editor", 4242, "Editor"}; }

}  // namespace

struct SimDesktop::State {
    VirtualTime time;
    SimInputSources sources;
    SimSystemSettings settings;
    SimSecureInput secureInput;
    SimClipboard clipboard;
    SimApplications applications{defaultApplication(), time};
    SimWorkspace workspace{applications, time};
    SimKeyBindings bindings{clipboard};
    SimTerminalKeyBindings terminalBindings{clipboard};
    SimEventRouter events{time, [this](const KeyboardEvent& event) { reachApplication(event); }};
    SimEventPoster poster{time, events, applications};
    SimTextEditor editor{time, applications, poster};
    SimKeyboard keyboard{sources};
    SimUser user{time, keyboard, events, applications};
    SimTextField nowhere;

    // The keymap's layout switch acts where the key arrives, as on X, where a key the
    // program holds back switches nothing until it is let through.
    void reachApplication(const KeyboardEvent& event) {
        const bool pressed = event.type == EventType::keyDown || event.type == EventType::flagsChanged;
        if (pressed && (event.flags & EventFlag::layoutSwitch) != 0) sources.switchToNext();
        const std::string_view front = applications.front().id;
        if (TerminalApplications::isTerminal(front)) {
            terminalBindings.apply(event, applications.frontField(), front);
        } else {
            bindings.apply(event, applications.frontField());
        }
    }
};

SimDesktop::SimDesktop(const std::vector<std::string>& layouts) : state_(std::make_unique<State>()) {
    for (const auto& layout : layouts) {
        state_->sources.addLayout(layout);
    }
    // The keyboard is declared after the settings, so it can't be handed to them when they are
    // built and is attached here.
    state_->settings.attachKeyboard(&state_->keyboard);
}

void SimDesktop::setKeyboardOptions(std::vector<std::string> options) { state_->keyboard.setOptions(std::move(options)); }

void SimDesktop::setCapsLock(bool on) { state_->keyboard.setCapsLock(on); }

// Defined here, where State is complete, as the unique_ptr needs to destroy it.
SimDesktop::~SimDesktop() = default;

VirtualTime& SimDesktop::time() { return state_->time; }
SimInputSources& SimDesktop::inputSources() { return state_->sources; }
SimSystemSettings& SimDesktop::settings() { return state_->settings; }
SimSecureInput& SimDesktop::secureInput() { return state_->secureInput; }
SimClipboard& SimDesktop::clipboard() { return state_->clipboard; }
SimWorkspace& SimDesktop::workspace() { return state_->workspace; }
SimEventRouter& SimDesktop::tapService() { return state_->events; }
SimEventPoster& SimDesktop::poster() { return state_->poster; }
SimTextEditor& SimDesktop::editor() { return state_->editor; }

DesktopPorts SimDesktop::ports() {
    return {.taps = tapService(),
            .poster = poster(),
            .inputSources = inputSources(),
            .settings = settings(),
            .editor = editor(),
            .workspace = workspace(),
            .secureInput = secureInput(),
            .alertSound = alertSound_,
            .clock = time(),
            .queue = time()};
}

void SimDesktop::launch(SimApplication application) { state_->applications.launch(std::move(application)); }

bool SimDesktop::clickApplication(std::string_view id) {
    const bool clicked = state_->user.clickApplication(id);
    // The order counts: the workspace looks for a change of front application only after the
    // click, and runReady() comes last so that a notice raised by that change runs before the
    // return.
    state_->workspace.frontMayHaveChanged();
    state_->time.runReady();
    return clicked;
}

const SimApplication& SimDesktop::frontApplication() const { return state_->applications.front(); }

std::vector<SimApplication> SimDesktop::runningApplications() const { return state_->applications.running(); }

SimTextField& SimDesktop::field() { return state_->applications.frontField(); }

SimTextField& SimDesktop::field(std::string_view applicationID) {
    // The front application plays no part here, so a test can look at a field in the background.
    SimTextField* field = state_->applications.field(applicationID);
    return field != nullptr ? *field : state_->nowhere;
}

void SimDesktop::pressKey(std::uint16_t keyCode, std::uint64_t flags) { state_->user.pressKey(keyCode, flags); }

bool SimDesktop::typeText(std::string_view text) { return state_->user.typeText(text); }

bool SimDesktop::typeKeys(std::string_view text, std::string_view keysLayout) {
    return state_->user.typeText(text, keysLayout);
}

void SimDesktop::pressModifier(std::uint16_t keyCode) { state_->user.pressModifier(keyCode); }

void SimDesktop::releaseModifier(std::uint16_t keyCode) { state_->user.releaseModifier(keyCode); }

std::uint64_t SimDesktop::heldFlags() const { return state_->keyboard.flags(); }

std::optional<std::uint16_t> SimDesktop::keyCodeFor(std::string_view character,
                                                    std::optional<std::string_view> keysLayout) const {
    const auto stroke =
        keysLayout ? state_->keyboard.strokeOn(*keysLayout, character) : state_->keyboard.strokeFor(character);
    // Only the key is given, not the modifiers the character needs: on a us layout "a" and "A"
    // give the same code.
    if (!stroke) return std::nullopt;
    return stroke->keyCode;
}

void SimDesktop::click(std::optional<std::size_t> caret) { state_->user.click(caret); }


const std::vector<KeyboardEvent>& SimDesktop::postedEvents() const { return state_->poster.posted(); }

const std::vector<SimDeliveredEvent>& SimDesktop::deliveredEvents() const { return state_->events.delivered(); }

// Events still waiting in the queue are kept and will be recorded when they leave it. References
// taken earlier from postedEvents() and deliveredEvents() see their lists become empty, as they
// are not copies.
void SimDesktop::forgetEvents() {
    state_->poster.clear();
    state_->events.forgetDelivered();
    state_->sources.forgetSelections();
}

}  // namespace tessora
