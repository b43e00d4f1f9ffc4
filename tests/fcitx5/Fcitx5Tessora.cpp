/*
 * Runs the whole core in the test process on virtual time, so typing and waiting cost no real
 * delay. The core takes its ports from the desktop built on the test's framework and keeps its
 * files in a temporary folder. Text is turned into key presses that the field offers to the input
 * method, and the clock moves on after each key and once more at the end, so work due within that
 * time runs before the test looks.
 */
#include "data/AutoreplaceStore.h"
#include "judgement/LearnedDictionary.h"
#include "tests/fcitx5/Fcitx5Tessora.h"

#include "platform/xkb/XkbKeyCodes.h"
#include "platform/KeyCodes.h"
#include "support/Unicode.h"

#include <fcitx/inputcontextmanager.h>

namespace tessora::test {

namespace {

constexpr double settleSeconds = 1.0;

// Compiled once for each name and kept for the whole run. Map entries stay put, so a returned
// reference survives later lookups.
const XkbLayout& layoutNamed(const std::string& name) {
    static std::map<std::string, std::unique_ptr<XkbLayout>> layouts;
    auto& layout = layouts[name];
    if (!layout) layout = XkbLayout::compile(name);
    return *layout;
}

}  // namespace

// Members are built in the order the header declares them, so the folder, desktop and preferences
// exist before the core that uses them.
Fcitx5Tessora::Fcitx5Tessora(const std::function<void(PreferencesStore&)>& stored)
    : folder(TemporaryFolder::create()),
      desktop(FrameworkInstance::current().instance(), time, time),
      preferences(stored),
      core({desktop.ports(), preferences, nullptr},
           {.learnedDictionary = folder->path() / LearnedDictionary::fileName,
            .autoreplace = folder->path() / AutoreplaceStore::fileName,
            .userNGramTables = std::nullopt}) {
    core.start();
}

Fcitx5Tessora::~Fcitx5Tessora() { core.stop(); }

std::unique_ptr<TextFieldContext> Fcitx5Tessora::field(TextFieldContext::Options options) {
    auto created = std::make_unique<TextFieldContext>(instance().inputContextManager(), std::move(options));
    instance().setCurrentInputMethod(created.get(), "keyboard-us", false);
    settle();
    return created;
}

void Fcitx5Tessora::type(TextFieldContext& field, std::string_view text, const std::string& keysLayout,
                         double secondsPerKey) {
    // Six characters at 0.08 s take 0.48 s, and settling adds one second.
    for (const auto& character : Unicode::graphemes(text)) {
        field.press(keyFor(character, keysLayout));
        time.advance(secondsPerKey);
    }
    settle();
}

void Fcitx5Tessora::tapModifier(TextFieldContext& field, fcitx::KeySym sym, int code) {
    field.press(fcitx::Key(sym, fcitx::KeyStates(), code));
    settle();
}

std::string Fcitx5Tessora::inputMethod(TextFieldContext& field) { return instance().inputMethod(&field); }

void Fcitx5Tessora::settle() { time.advance(settleSeconds); }

// What a US keyboard sends for the key that types the character on the named layout: the
// key's XKB keycode and the US symbol on it.
fcitx::Key Fcitx5Tessora::keyFor(std::string_view character, const std::string& keysLayout) {
    const auto stroke = layoutNamed(keysLayout).keyFor(character);
    EXPECT_TRUE(stroke) << "no key types " << character << " on " << keysLayout;
    // EXPECT_TRUE records the failure without leaving, so an empty key lets the test go on.
    if (!stroke) return fcitx::Key();
    // On ru, п is on the US g key: the sym is g without states, and П gives G with Shift.
    const auto usText = layoutNamed("us").translate(stroke->keyCode, stroke->flags).value_or("");
    const fcitx::KeySym sym = stroke->keyCode == KeyCode::space
                                  ? FcitxKey_space
                                  : fcitx::Key::keySymFromUnicode(Unicode::scalars(usText).front());
    const fcitx::KeyStates states = (stroke->flags & EventFlag::shift) ? fcitx::KeyStates{fcitx::KeyState::Shift}
                                                                        : fcitx::KeyStates{};
    return fcitx::Key(sym, states, static_cast<int>(XkbKeyCodes::toXkb(stroke->keyCode)));
}

}  // namespace tessora::test
