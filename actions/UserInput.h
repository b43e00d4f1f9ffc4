#pragma once

namespace tessora {

// What the user did, as the edits that may still be taken back see it.
enum class UserInput {
    erase,         // Backspace: the character before the caret goes
    eraseWord,     // Control with Backspace: the word before the caret goes
    typing,        // a key that types into the field, or one that ends a word there
    layoutSwitch,  // the keymap's own chord
    // Anything that may have moved the caret or the focus, or that no person typed: a
    // click, a caret key, a shortcut, another application's key, a machine's burst.
    elsewhere,
};

}  // namespace tessora
