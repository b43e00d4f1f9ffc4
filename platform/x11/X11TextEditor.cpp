/*
 * Turns a text change into a list of key steps, which keys_ plays, and passes reading and
 * replacing the selection to selection_, which is built on the same keys_. The steps are worked
 * out when change() is called, from the selection the field has then.
 */
#include "platform/x11/X11TextEditor.h"

#include "platform/KeyCodes.h"
#include "support/Unicode.h"

namespace tessora {

X11TextEditor::X11TextEditor(Collaborators collaborators)
    : accessibility_(collaborators.accessibility),
      keys_(collaborators.poster, collaborators.queue),
      selection_({keys_, collaborators.clipboard, collaborators.workspace, collaborators.queue}) {}

void X11TextEditor::change(TextChange change, std::function<void()> done) {
    keys_.play(keysFor(change), std::move(done));
}

// A selection in the field would take the first BackSpace and leave the text it should
// erase: it goes first, with one Delete.
std::vector<SyntheticStep> X11TextEditor::keysFor(const TextChange& change) const {
    std::vector<SyntheticStep> keys;
    const std::size_t erased = Unicode::graphemeCount(change.erased);
    // An unknown selection length counts as none, since a Delete with nothing selected would erase
    // the character after the caret.
    if (erased > 0 && accessibility_.focusedSelectionLength().value_or(0) > 0) {
        keys.push_back(SyntheticStep::press(KeyCode::forwardDelete, 0));
    }
    // With "ab" to erase, "c" to insert and text selected, the steps are Delete, BackSpace,
    // BackSpace, c, and then the closing key if there is one.
    keys.insert(keys.end(), erased, SyntheticStep::press(KeyCode::backspace, 0));
    for (auto& character : Unicode::graphemes(change.inserted)) keys.push_back(SyntheticStep::character(std::move(character)));
    if (change.then) keys.push_back(SyntheticStep::press(change.then->keyCode, change.then->modifiers));
    return keys;
}

void X11TextEditor::readSelection(std::function<void(std::optional<std::string>)> done) {
    selection_.read(std::move(done));
}

void X11TextEditor::replaceSelection(std::string text, std::function<void(bool)> done) {
    selection_.replace(std::move(text), std::move(done));
}

}  // namespace tessora
