#pragma once

#include "capture/FinishedWord.h"
#include "capture/TypedRun.h"
#include "platform/KeyboardEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tessora {

// The word the user is typing in the front application, built only from the key and mouse
// events it is handed, and the separators typed after it. It never sees the screen, so
// anything that may have moved the caret or changed the text out of its sight clears it.
class TypedWordBuffer {
public:
    // What an edit made of the word: forgotten, or replaced by its conversion, which the
    // next press of the hotkey converts back.
    struct Change {
        std::string_view reason;
        std::optional<std::string> replacement{};
    };

    // A key-down whose character the word is built from: one without Super or Control,
    // of a key that types.
    static bool readsText(const KeyboardEvent& event);

    // Feeds one key-down or mouse-down the program did not take as a hotkey, with the
    // character a key-down that readsText types.
    void handle(const KeyboardEvent& event, EventType type, const std::optional<std::string>& character = std::nullopt);
    // Forgets the word and the run before it; whether a separator was typed stays as it was.
    void reset(std::string_view reason);
    // Feeds a key-down that is no one's to judge, a machine's: separators end words as ever,
    // but the word it is part of is passed over, letters and all, until a separator ends it.
    void passOver(const KeyboardEvent& event, const std::optional<std::string>& character);
    // The boundary a key-down ends the word with, as WordBoundary detects it, but none for a
    // character that goes on with the word under way.
    std::optional<WordBoundary> boundaryOf(const KeyboardEvent& event, const std::optional<std::string>& character) const;

    const std::string& buffer() const { return buffer_; }
    void apply(const Change& change);
    const std::string& finishedSuffix() const { return finishedSuffix_; }
    bool pendingReset() const { return pendingReset_; }
    // The word stands as the user converted it with the hotkey, untouched since: what the
    // user chose by hand, which no rule may take back when it is finished.
    bool convertedByHand() const { return convertedByHand_; }
    std::int64_t lastTargetPid() const { return lastTargetPid_; }
    // The words finished before this one, while nothing has broken the run.
    const TypedRun& run() const { return run_; }
    // What a boundary typed now finishes: the word (none after separators or a conversion
    // by hand, but with the slashes right after it), the text before the boundary, the
    // punctuation before the word and its run.
    FinishedWord finishedAt(const WordBoundary& boundary, std::uint64_t now) const;
    // The run ends here: neither the words before nor this one are kept.
    void keepOutOfRun();

    // White space, or one of ! ? ( ) « » … / \ | @ & # $ % ^ * + =. Full stops, commas and
    // the like typed after a word become part of it.
    static bool isSeparator(std::string_view text);

private:
    // A path, an address or a scoped name (src/main.cpp, https://host/, C:\Users, a::b) is
    // one token, read whole once it is typed: slashes or backslashes right after a word go
    // on with it when more than white space follows them, and in a token every mark does,
    // up to the white space that ends it. Until then the slashes stand after the word as
    // separators do (the full stop of ghbdtn/ typed for привет.), and end no word. True
    // for a separator that ends no word.
    bool separatorGoesOn(std::string_view text) const;
    bool slashesPending() const;
    bool inToken() const;
    void handleBackspace();
    void append(const std::string& text, std::uint64_t at);
    // The word is finished and the next begins: the word joins the run when only white
    // space follows it.
    void startNextWord();
    void forgetWord(std::string_view reason);

    std::string buffer_;
    std::int64_t lastTargetPid_ = -1;
    bool pendingReset_ = false;
    bool convertedByHand_ = false;
    bool keptOutOfRun_ = false;
    bool passingOver_ = false;       // the word under way holds keys no one may judge
    std::uint64_t wordEndedAt_ = 0;  // when the first separator after the word was typed
    std::string opening_;            // separators typed just before the word, after any space
    std::string finishedSuffix_;
    TypedRun run_;
};

}  // namespace tessora
