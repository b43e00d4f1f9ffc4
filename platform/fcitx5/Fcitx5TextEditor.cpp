#include "platform/fcitx5/Fcitx5TextEditor.h"

#include "platform/KeyCodes.h"
#include "platform/fcitx5/Fcitx5KeyMapping.h"
#include "platform/fcitx5/Fcitx5SurroundingText.h"
#include "support/MainQueue.h"
#include "support/Unicode.h"

#include <clipboard_public.h>
#include <fcitx-utils/utf8.h>
#include <fcitx/addonmanager.h>
#include <fcitx/inputcontext.h>
#include <fcitx/instance.h>

#include <algorithm>

namespace tessora {

namespace {

// The first count code points of the text.
std::string leading(const std::string& text, unsigned int count) {
    const auto end = fcitx::utf8::nextNChar(text.begin(), std::min<std::size_t>(count, fcitx::utf8::length(text)));
    return std::string(text.begin(), end);
}

unsigned int codePoints(const std::string& text) { return static_cast<unsigned int>(fcitx::utf8::length(text)); }

}  // namespace

void Fcitx5TextEditor::change(TextChange change, std::function<void()> done) {
    textBeforeCaret_.reset();
    if (fcitx::InputContext* field = instance_.mostRecentInputContext()) makeChange(*field, change);
    queue_.post(std::move(done));
}

void Fcitx5TextEditor::makeChange(fcitx::InputContext& field, const TextChange& change) {
    erase(field, change.erased);
    if (!change.inserted.empty()) field.commitString(change.inserted);
    if (change.then) forward(field, change.then->keyCode, change.then->modifiers, {});
}

// A selection after the caret, such as a completion the field offers, goes in the same
// delete as the text before it.
void Fcitx5TextEditor::erase(fcitx::InputContext& field, const std::string& erased) {
    if (erased.empty()) return;
    if (!reports_.isReported(field)) {
        for (std::size_t count = Unicode::graphemeCount(erased); count > 0; --count) {
            forward(field, KeyCode::backspace, 0, {});
        }
        return;
    }
    const auto& surrounding = field.surroundingText();
    const unsigned int selectedAfter = surrounding.anchor() > surrounding.cursor()
                                           ? surrounding.anchor() - surrounding.cursor()
                                           : 0;
    const unsigned int before = codePoints(erased);
    field.deleteSurroundingText(-static_cast<int>(before), before + selectedAfter);
}

void Fcitx5TextEditor::readSelection(std::function<void(std::optional<std::string>)> done) {
    fcitx::InputContext* field = instance_.mostRecentInputContext();
    auto selected = field != nullptr ? selectionOf(*field) : std::nullopt;
    queue_.post([done = std::move(done), selected = std::move(selected)] { done(selected); });
}

// A field that reports no selection start (GTK) replaces its selection with the commit.
void Fcitx5TextEditor::replaceSelection(std::string text, std::function<void(bool)> done) {
    textBeforeCaret_.reset();
    fcitx::InputContext* field = instance_.mostRecentInputContext();
    const bool selected = field != nullptr && selectionOf(*field).has_value();
    if (selected) {
        eraseSelection(*field);
        field->commitString(text);
    }
    queue_.post([done = std::move(done), selected] { done(selected); });
}

void Fcitx5TextEditor::typeHeldKey(const KeyboardEvent& event) {
    fcitx::InputContext* field = instance_.mostRecentInputContext();
    if (field == nullptr || event.type != EventType::keyDown) return;
    const bool plain = (event.flags & EventFlag::shortcuts) == 0;
    if (plain && event.keyCode == KeyCode::backspace && event.text.empty()) return erasePrevious(*field);
    textBeforeCaret_.reset();
    if (plain && !event.text.empty() && Unicode::scalars(event.text).front() >= 0x20) {
        field->commitString(event.text);
        return;
    }
    forward(*field, event.keyCode, event.flags, event.text);
}

void Fcitx5TextEditor::erasePrevious(fcitx::InputContext& field) {
    if (!reports_.isReported(field)) return forward(field, KeyCode::backspace, 0, {});
    std::string& before = textBeforeCaret(field);
    if (before.empty()) return;
    const std::string last = Unicode::graphemes(before).back();
    before.resize(before.size() - last.size());
    field.deleteSurroundingText(-static_cast<int>(codePoints(last)), codePoints(last));
}

// Known only in a field that reports where its selection starts; the others replace their
// selection with the next commit.
void Fcitx5TextEditor::eraseSelection(fcitx::InputContext& field) {
    const auto& surrounding = field.surroundingText();
    const unsigned int cursor = surrounding.cursor();
    const unsigned int anchor = surrounding.anchor();
    if (cursor == anchor) return;
    const unsigned int start = std::min(cursor, anchor);
    const unsigned int length = std::max(cursor, anchor) - start;
    field.deleteSurroundingText(static_cast<int>(start) - static_cast<int>(cursor), length);
}

void Fcitx5TextEditor::forward(fcitx::InputContext& field, std::uint16_t keyCode, std::uint64_t flags,
                               const std::string& text) {
    const auto key = Fcitx5KeyMapping::keyOf(keyCode, flags, text);
    if (!key) return;
    field.forwardKey(*key, false);
    field.forwardKey(*key, true);
}

// The field's own selection where it reports one; otherwise the primary selection, where
// it is the text right beside the caret (toolkits that report no selection start). Text
// selected elsewhere is not this field's to replace.
std::optional<std::string> Fcitx5TextEditor::selectionOf(fcitx::InputContext& field) {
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

// Taken from the field's report as a run of held BackSpaces begins: the report that follows
// each delete may come at any turn, and the run deletes by its own count.
std::string& Fcitx5TextEditor::textBeforeCaret(fcitx::InputContext& field) {
    if (!textBeforeCaret_) textBeforeCaret_ = leading(field.surroundingText().text(), field.surroundingText().cursor());
    return *textBeforeCaret_;
}

}  // namespace tessora
