/*
 * Decides which edit, if any, follows a hotkey press or a finished word, and returns it for the
 * caller to perform. The hotkey undoes an automatic edit when one can be undone, and otherwise
 * converts text by hand. A finished word is first given its application and layout, and must pass
 * the exclusion and password checks before the automatic edits are tried in turn. A word may also
 * count as a vote for a layout in its application, and a slow decision is logged with its stages.
 */
#include "pipeline/TextActionHandOffs.h"

#include "actions/AutomaticEdits.h"
#include "actions/ManualConversion.h"
#include "capture/KeystrokeResolver.h"
#include "data/AppLayoutMemory.h"
#include "data/ExclusionSettings.h"
#include "platform/SecureInputService.h"
#include "platform/TerminalApplications.h"
#include "platform/Workspace.h"
#include "support/Clock.h"
#include "support/Logger.h"

namespace tessora {

namespace {

long milliseconds(double seconds) { return static_cast<long>(seconds * 1000); }

}  // namespace

// A stage that did not run keeps the time the front application was found at.
struct TextActionHandOffs::Timings {
    double start = 0;
    double located = 0;
    double slip = 0;
    double autoreplace = 0;
    double autoSwitch = 0;
};

std::optional<HotkeyAction> TextActionHandOffs::hotkeyHandOff(const TypedWordBuffer& typed) {
    // Checked before anything else, so in an excluded application the hotkey neither undoes nor
    // converts.
    if (isExcluded(frontApplicationID())) return std::nullopt;
    if (auto undo = c_.automatic.undoEdit()) return HotkeyAction{std::move(*undo), TypedWordBuffer::Change{"auto edit undone"}};
    auto conversion = c_.manual.convert(typed.buffer(), typed.finishedSuffix());
    if (!conversion) return std::nullopt;
    // Stays empty when the conversion brings no word; the edit is returned all the same.
    std::optional<TypedWordBuffer::Change> change;
    if (conversion->word) change = TypedWordBuffer::Change{"converted by the hotkey", std::move(conversion->word)};
    return HotkeyAction{std::move(conversion->edit), std::move(change)};
}

void TextActionHandOffs::otherInputHandOff(UserInput input) { c_.automatic.noteInput(input); }

bool TextActionHandOffs::isInputSecret() const { return c_.secureInput.isEngaged(); }

bool TextActionHandOffs::mayKeepWord() const { return !isExcluded(frontApplicationID()); }

std::optional<WordEdit> TextActionHandOffs::wordHandOff(FinishedWord typed) {
    Timings timings;
    timings.start = c_.clock.now();
    // Must come before the checks below, which read the application and the exclusion it fills in.
    locate(typed);
    timings.located = timings.slip = timings.autoreplace = timings.autoSwitch = c_.clock.now();
    // Leaving here skips the vote as well as the edits, so such a word has no effect on the layout
    // memory.
    if (typed.excluded || mayBePassword(typed)) return std::nullopt;
    auto edit = decideEdit(typed, timings);
    reportTiming(timings);
    return edit;
}

void TextActionHandOffs::locate(FinishedWord& finished) const {
    finished.application = frontApplicationID();
    finished.excluded = isExcluded(finished.application);
    finished.layout = c_.resolver.currentLayout();
}

// A terminal's password prompt (sudo, ssh) takes the keys as any line does, with no secure
// input to tell of it: a word sent with Return from a terminal may be a password.
bool TextActionHandOffs::mayBePassword(const FinishedWord& finished) {
    return finished.boundary.kind() == WordBoundary::Kind::submit && finished.application &&
           TerminalApplications::isTerminal(*finished.application);
}

std::optional<std::string> TextActionHandOffs::frontApplicationID() const {
    const auto front = c_.workspace.frontApplication();
    // An empty id is treated as no application: isExcluded then answers false, and recordVote
    // records nothing.
    if (!front || front->id.empty()) return std::nullopt;
    return front->id;
}

bool TextActionHandOffs::isExcluded(const std::optional<std::string>& applicationID) const {
    return applicationID && ExclusionSettings::isExcluded(c_.preferences, *applicationID);
}

// The first edit found wins and the later stages are not asked. Each stage's time is taken before
// its result is looked at, so a stage that ends the decision is still measured.
std::optional<WordEdit> TextActionHandOffs::decideEdit(const FinishedWord& finished, Timings& timings) {
    auto slip = c_.automatic.punctuationSlipEdit(finished);
    timings.slip = c_.clock.now();
    if (slip) return slip;
    // Comes after the punctuation slip, which is therefore tried even when there is no word; the
    // stages below need one.
    if (!finished.word || finished.word->empty()) return std::nullopt;
    auto replacement = c_.automatic.autoreplaceEdit(finished);
    timings.autoreplace = c_.clock.now();
    if (replacement) return replacement;
    const auto decision = c_.automatic.autoSwitchDecision(finished);
    timings.autoSwitch = c_.clock.now();
    if (!decision) {
        // With no switch to make, the word counts for the layout it was typed in. A word changed
        // by a slip or autoreplace edit returned earlier and casts no vote.
        if (finished.layout) recordVote(finished.layout->id, finished.application);
        return std::nullopt;
    }
    // The vote goes to the layout being switched to, not the one the keys were typed in.
    recordVote(decision->targetLayout.id, finished.application);
    return c_.automatic.autoSwitchEdit(*decision, finished.boundary);
}

void TextActionHandOffs::recordVote(std::string_view layoutID, const std::optional<std::string>& applicationID) {
    if (applicationID) c_.layoutMemory.recordVote(layoutID, *applicationID);
}

void TextActionHandOffs::reportTiming(const Timings& timings) const {
    const double total = c_.clock.now() - timings.start;
    // Only a total above the limit is logged; one exactly at it is not.
    if (total <= slowDecisionSeconds) return;
    logger().error("word decision took {} ms, and the keys after it waited (front application {}, slip {}, "
                   "autoreplace {}, switch {})",
                   milliseconds(total), milliseconds(timings.located - timings.start),
                   milliseconds(timings.slip - timings.located), milliseconds(timings.autoreplace - timings.slip),
                   milliseconds(timings.autoSwitch - timings.autoreplace));
}

}  // namespace tessora
