/*
 * Plays an application's text field for the framework: keys go to the input method first, and the
 * field types those it does not take. Commits, deletes and forwarded keys come back through the
 * overridden methods, which note them in order and then change the text. Text, cursor and anchor
 * are counted in Unicode scalars, not bytes, and edits end in a report to the framework.
 */
#include "tests/fcitx5/TextFieldContext.h"

#include "support/Unicode.h"

#include <fcitx/event.h>

#include <algorithm>
#include <memory>

namespace tessora::test {

namespace {

std::string utf8Of(const std::u32string& text) {
    std::string utf8;
    for (const char32_t scalar : text) utf8 += Unicode::fromScalar(scalar);
    return utf8;
}

}  // namespace

TextFieldContext::TextFieldContext(fcitx::InputContextManager& manager, Options options)
    : fcitx::InputContext(manager, options.program), options_(std::move(options)) {
    // The framework wants this call from the finished class's constructor, and destroy() from its
    // destructor, because both reach its virtual methods.
    created();
    fcitx::CapabilityFlags capabilities;
    if (options_.reportsText) capabilities |= fcitx::CapabilityFlag::SurroundingText;
    if (options_.password) capabilities |= fcitx::CapabilityFlag::Password;
    setCapabilityFlags(capabilities);
    focusIn();
    report();
}

TextFieldContext::~TextFieldContext() { destroy(); }

void TextFieldContext::press(const fcitx::Key& key) {
    if (!send(key, false)) type(key);
    send(key, true);
}

bool TextFieldContext::send(const fcitx::Key& key, bool isRelease) {
    if (!hasFocus()) focusIn();
    // Held events are delivered when the blocker goes out of scope, after the answer is known but
    // before press() types the key. A commit made during a key thus lands ahead of that key's own
    // character.
    std::unique_ptr<fcitx::InputContextEventBlocker> blocker;
    if (options_.holdsEventsDuringKey) blocker = std::make_unique<fcitx::InputContextEventBlocker>(this);
    fcitx::KeyEvent event(this, key, isRelease);
    return keyEvent(event);
}

// Cursor and anchor must not exceed the text's length in scalars, or a later insert throws.
void TextFieldContext::setText(const std::string& text, std::size_t cursor, std::size_t anchor) {
    text_ = Unicode::scalars(text);
    cursor_ = cursor;
    anchor_ = anchor;
    report();
}

std::string TextFieldContext::text() const { return utf8Of(text_); }

void TextFieldContext::commitStringImpl(const std::string& text) {
    received_.push_back("commit:" + text);
    insert(Unicode::scalars(text));
}

void TextFieldContext::handOver(bool reportsText) {
    focusOut();
    // The capabilities are not set again, so a field that stops reporting still claims surrounding
    // text. The received list is kept too.
    options_.reportsText = reportsText;
    text_.clear();
    cursor_ = anchor_ = 0;
    focusIn();
    report();
}

void TextFieldContext::deleteSurroundingTextImpl(int offset, unsigned int size) {
    received_.push_back("delete:" + std::to_string(offset) + "," + std::to_string(size));
    if (!options_.reportsText) return;
    const long start = static_cast<long>(cursor_) + offset;
    // A range reaching outside the text is dropped whole, though it has already been noted as
    // received.
    if (start < 0 || static_cast<std::size_t>(start) + size > text_.size()) return;
    text_.erase(static_cast<std::size_t>(start), size);
    // With the cursor at 6, deleting -6,6 starts at 0 and leaves it at 0. With the cursor at 3,
    // deleting -2,4 starts at 1, and the cursor stops there rather than at -1.
    if (cursor_ > static_cast<std::size_t>(start)) cursor_ = std::max<long>(start, static_cast<long>(cursor_) - size);
    anchor_ = cursor_;
    report();
}

void TextFieldContext::forwardKeyImpl(const fcitx::ForwardKeyEvent& key) {
    if (key.isRelease()) return;
    received_.push_back("forward:" + fcitx::Key::keySymToString(key.rawKey().sym()));
    // Typed directly: going through press() would ask the input method about its own key again.
    type(key.rawKey());
}

void TextFieldContext::type(const fcitx::Key& key) {
    if (key.sym() == FcitxKey_BackSpace) {
        // With nothing selected, the character before the cursor becomes the selection; at the
        // start of the text nothing is erased.
        if (anchor_ == cursor_ && cursor_ > 0) anchor_ = cursor_ - 1;
        eraseSelection();
        report();
        return;
    }
    if (key.sym() == FcitxKey_Return && options_.multiLine) {
        insert(U"\n");
        return;
    }
    const auto scalar = fcitx::Key::keySymToUnicode(key.sym());
    const bool shortcut = key.states().testAny(fcitx::KeyStates{fcitx::KeyState::Ctrl, fcitx::KeyState::Alt});
    if (scalar >= 0x20 && !shortcut) insert(std::u32string(1, static_cast<char32_t>(scalar)));
}

void TextFieldContext::insert(const std::u32string& text) {
    eraseSelection();
    text_.insert(cursor_, text);
    cursor_ += text.size();
    anchor_ = cursor_;
    report();
}

void TextFieldContext::eraseSelection() {
    // The anchor may lie on either side of the cursor. Callers report afterwards, so the framework
    // does not see the state between erasing and inserting.
    const auto start = std::min(anchor_, cursor_);
    text_.erase(start, std::max(anchor_, cursor_) - start);
    cursor_ = anchor_ = start;
}

void TextFieldContext::report() {
    if (!options_.reportsText) return;
    const auto anchor = options_.reportsSelection ? anchor_ : cursor_;
    surroundingText().setText(text(), static_cast<unsigned int>(cursor_), static_cast<unsigned int>(anchor));
    updateSurroundingText();
}

}  // namespace tessora::test
