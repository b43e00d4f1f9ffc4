#include "platform/fcitx5/Fcitx5FieldEditor.h"

#include "platform/KeyCodes.h"
#include "platform/fcitx5/Fcitx5KeyMapping.h"
#include "platform/fcitx5/Fcitx5Clipboard.h"
#include "platform/fcitx5/Fcitx5SurroundingText.h"
#include "support/Unicode.h"

#include <clipboard_public.h>
#include <fcitx-utils/utf8.h>
#include <fcitx/addonmanager.h>
#include <fcitx/inputcontext.h>
#include <fcitx/instance.h>

#include <algorithm>

namespace tessora {

namespace {

bool isShortcut(const KeyboardEvent& event, std::uint16_t keyCode) {
    return event.keyCode == keyCode && (event.flags & (EventFlag::control | EventFlag::super)) != 0 &&
           (event.flags & EventFlag::alt) == 0;
}

// The first count code points of the text.
std::string leading(const std::string& text, unsigned int count) {
    const auto end = fcitx::utf8::nextNChar(text.begin(), std::min<std::size_t>(count, fcitx::utf8::length(text)));
    return std::string(text.begin(), end);
}

}  // namespace

void Fcitx5FieldEditor::apply(const KeyboardEvent& event) {
    fcitx::InputContext* field = instance_.mostRecentInputContext();
    if (field == nullptr || event.type != EventType::keyDown) return;
    applyKeyDown(*field, event);
}

void Fcitx5FieldEditor::applyKeyDown(fcitx::InputContext& field, const KeyboardEvent& event) {
    const bool plain = (event.flags & EventFlag::shortcuts) == 0;
    if (plain && event.keyCode == KeyCode::backspace && event.text.empty()) return erasePrevious(field);
    textBeforeCaret_.reset();
    if (isShortcut(event, KeyCode::c)) return copySelection(field);
    if (isShortcut(event, KeyCode::v)) return paste(field);
    if (plain && event.keyCode == KeyCode::forwardDelete && selectionOf(field)) return eraseSelection(field);
    if (plain && !event.text.empty() && Unicode::scalars(event.text).front() >= 0x20) return commit(field, event.text);
    forward(field, event);
}

void Fcitx5FieldEditor::erasePrevious(fcitx::InputContext& field) {
    if (!reports_.isReported(field)) {
        KeyboardEvent backspace;
        backspace.keyCode = KeyCode::backspace;
        forward(field, backspace);
        return;
    }
    std::string& before = textBeforeCaret(field);
    if (before.empty()) return;
    const std::string last = Unicode::graphemes(before).back();
    before.resize(before.size() - last.size());
    const auto count = static_cast<unsigned int>(Unicode::scalars(last).size());
    field.deleteSurroundingText(-static_cast<int>(count), count);
}

// Known only in a field that reports where its selection starts; the others replace their
// selection with the next commit.
void Fcitx5FieldEditor::eraseSelection(fcitx::InputContext& field) {
    if (!reports_.isReported(field)) return;
    const auto& surrounding = field.surroundingText();
    const unsigned int cursor = surrounding.cursor();
    const unsigned int anchor = surrounding.anchor();
    if (cursor == anchor) return;
    const unsigned int start = std::min(cursor, anchor);
    const unsigned int length = std::max(cursor, anchor) - start;
    field.deleteSurroundingText(static_cast<int>(start) - static_cast<int>(cursor), length);
}

void Fcitx5FieldEditor::commit(fcitx::InputContext& field, const std::string& text) { field.commitString(text); }

void Fcitx5FieldEditor::copySelection(fcitx::InputContext& field) {
    if (const auto selection = selectionOf(field)) clipboard_.setString(*selection);
}

void Fcitx5FieldEditor::paste(fcitx::InputContext& field) {
    const auto text = clipboard_.string();
    if (!text) return;
    eraseSelection(field);
    commit(field, *text);
}

void Fcitx5FieldEditor::forward(fcitx::InputContext& field, const KeyboardEvent& event) {
    const auto key = Fcitx5KeyMapping::keyOf(event.keyCode, event.flags, event.text);
    if (!key) return;
    field.forwardKey(*key, false);
    field.forwardKey(*key, true);
}

// The field's own selection where it reports one; otherwise the primary selection, where
// it is the text right beside the caret (toolkits that report no selection start). Text
// selected elsewhere is not this field's to replace.
std::optional<std::string> Fcitx5FieldEditor::selectionOf(fcitx::InputContext& field) {
    if (!reports_.isReported(field)) return std::nullopt;
    const auto& surrounding = field.surroundingText();
    if (surrounding.cursor() != surrounding.anchor()) return surrounding.selectedText();
    auto* clipboard = instance_.addonManager().addon("clipboard");
    if (clipboard == nullptr) return std::nullopt;
    const std::string primary = clipboard->call<fcitx::IClipboard::primary>(&field);
    if (primary.empty()) return std::nullopt;
    const std::string& text = surrounding.text();
    const std::string before = leading(text, surrounding.cursor());
    const std::string_view after = std::string_view(text).substr(before.size());
    if (before.ends_with(primary) || after.starts_with(primary)) return primary;
    return std::nullopt;
}

// Taken from the field's report as a run of BackSpaces begins: the report that follows
// each delete may come at any turn, and the run deletes by its own count.
std::string& Fcitx5FieldEditor::textBeforeCaret(fcitx::InputContext& field) {
    if (!textBeforeCaret_) textBeforeCaret_ = leading(field.surroundingText().text(), field.surroundingText().cursor());
    return *textBeforeCaret_;
}

}  // namespace tessora
