/*
 * Answers the event monitor when the hotkey is pressed, other input arrives or a word ends. At a
 * word's end the decision is made at once, inside the monitor's call, but the edit itself is
 * posted to the main queue while the monitor holds back further events. When the edit completes,
 * its callback clears the retype flag and releases the held events. Clock readings taken between
 * the stages feed a log line when the decision was slow.
 */
#include "pipeline/CoordinatorHandOffs.h"

#include "actions/KeySimulator.h"
#include "actions/TextConversionService.h"
#include "actions/TypedTextDeletion.h"
#include "capture/KeystrokeResolver.h"
#include "data/AppLayoutMemory.h"
#include "data/ExclusionSettings.h"
#include "pipeline/EventMonitor.h"
#include "platform/Workspace.h"
#include "support/Clock.h"
#include "support/Logger.h"
#include "support/MainQueue.h"
#include "support/Unicode.h"

namespace tessora {

namespace {

// The cast cuts off the fraction: 0.0625 seconds gives 62.
long milliseconds(double seconds) { return static_cast<long>(seconds * 1000); }

}  // namespace

// A stage that did not run keeps the time the decision began at.
struct CoordinatorHandOffs::Timings {
    // These are clock readings in seconds, not durations; the report subtracts one from another.
    double start = 0;
    double frontmost = 0;
    double slip = 0;
    double autoreplace = 0;
    double autoSwitch = 0;
};

void CoordinatorHandOffs::hotkeyHandOff(EventMonitor& monitor) {
    if (isExcluded(frontApplicationID())) return;
    // The tap stays off while the hotkey posts its own keys and waits on the clipboard.
    monitor.stop();
    c_.coordinator.handleHotkey();
    monitor.start();
}

void CoordinatorHandOffs::otherInputHandOff(EventMonitor&) { c_.coordinator.setPendingUndo(std::nullopt); }

bool CoordinatorHandOffs::wordHandOff(EventMonitor& monitor, const WordBoundary& boundary, KeyboardEvent&,
                                      const std::optional<std::string>& wordBefore, const std::string& textBefore) {
    Timings timings;
    timings.start = c_.clock.now();
    const auto applicationID = frontApplicationID();
    timings.frontmost = timings.slip = timings.autoreplace = timings.autoSwitch = c_.clock.now();
    if (isExcluded(applicationID)) return false;
    auto edit = decideEdit(monitor, boundary, wordBefore, textBefore, applicationID, timings);
    // This only queues the edit, so the true returned below means that an edit is on its way, not
    // that it has been typed.
    if (edit) act(monitor, std::move(*edit));
    reportTiming(timings);
    return edit.has_value();
}

std::optional<std::string> CoordinatorHandOffs::frontApplicationID() const {
    const auto front = c_.workspace.frontApplication();
    // Without a known id the application counts as not excluded, so edits still go ahead, but no
    // layout vote is cast.
    if (!front || front->id.empty()) return std::nullopt;
    return front->id;
}

bool CoordinatorHandOffs::isExcluded(const std::optional<std::string>& applicationID) const {
    return applicationID && ExclusionSettings::isExcluded(c_.preferences, *applicationID);
}

std::optional<CoordinatorHandOffs::Edit> CoordinatorHandOffs::decideEdit(
    EventMonitor& monitor, const WordBoundary& boundary, const std::optional<std::string>& wordBefore,
    const std::string& textBefore, const std::optional<std::string>& applicationID, Timings& timings) {
    // The first stage with an answer wins and the later ones do not run. This one works on the
    // text before the boundary, not on the word, so it has to come before the check for a missing
    // word.
    const auto corrected = c_.coordinator.punctuationSlipFix(textBefore);
    timings.slip = c_.clock.now();
    if (corrected) {
        // The action runs later from the queue, when the references passed in here may be gone, so
        // text and boundary are captured by value. The monitor is captured by reference and must
        // still exist then.
        return Edit{[this, &monitor, textBefore, corrected = *corrected, boundary](std::function<void()> completion) {
            applyPunctuationSlip(monitor, textBefore, corrected, boundary, std::move(completion));
        }};
    }
    if (!wordBefore || wordBefore->empty()) return std::nullopt;
    const std::string& word = *wordBefore;
    const auto rule = c_.coordinator.autoreplaceMatch(word);
    timings.autoreplace = c_.clock.now();
    // A punctuation fix or an autoreplace returns before any vote; only words that reach the
    // switch decision count towards the application's layout.
    if (rule) {
        return Edit{[this, rule = *rule, word, boundary](std::function<void()> completion) {
            c_.coordinator.applyAutoreplace(rule, word, boundary, std::move(completion));
        }};
    }
    const auto decision = c_.coordinator.autoSwitchDecision(word);
    timings.autoSwitch = c_.clock.now();
    if (!decision) {
        // A word left alone votes for the layout it was typed in, and a switched word votes for
        // the layout it is converted to.
        if (const auto current = c_.resolver.currentLayout()) recordVote(current->id, applicationID);
        return std::nullopt;
    }
    recordVote(decision->targetLayout.id, applicationID);
    // Only this edit carries a layout for the held keys, as the other two leave the layout as it
    // is.
    return Edit{[this, decision = *decision, boundary](std::function<void()> completion) {
                    c_.coordinator.applyAutoSwitch(decision, boundary, std::move(completion));
                },
                decision->targetLayout};
}

void CoordinatorHandOffs::recordVote(std::string_view layoutID, const std::optional<std::string>& applicationID) {
    if (applicationID) c_.layoutMemory.recordVote(layoutID, *applicationID);
}

void CoordinatorHandOffs::applyPunctuationSlip(EventMonitor& monitor, const std::string& textBefore,
                                               const std::string& corrected, const WordBoundary& boundary,
                                               std::function<void()> completion) {
    // The earlier undo is dropped first, because a new one is set below only for a character
    // boundary; otherwise it would outlast the text it belongs to.
    c_.coordinator.setPendingUndo(std::nullopt);
    // The count is in graphemes, not bytes. For "ab ," corrected to "ab," it is 4; the steps then
    // type "a", "b" and ",", and finally the boundary again.
    auto steps = c_.deletion.deleteTypedText(Unicode::graphemeCount(textBefore));
    for (auto& character : Unicode::graphemes(corrected)) {
        steps.push_back(SyntheticStep::character(std::move(character)));
    }
    for (auto& step : boundary.syntheticSteps()) steps.push_back(std::move(step));
    c_.keys.performSteps(std::move(steps), std::move(completion));
    // The buffered word no longer matches the text once it is rewritten. The reset follows the
    // hand-over of the steps and does not wait for the completion callback.
    monitor.wordBuffer().reset("punctuation slip fixed");
    if (boundary.kind() == WordBoundary::Kind::character) {
        c_.coordinator.setPendingUndo(PendingUndo{textBefore, corrected, boundary.text(), std::nullopt});
    }
}

void CoordinatorHandOffs::act(EventMonitor& monitor, Edit edit) {
    // The hold has to begin before the action is posted, or keys typed in between could land ahead
    // of the retyped text.
    monitor.beginHold();
    if (edit.remapLayout) monitor.setHeldEventsRemapLayout(std::move(edit.remapLayout));
    c_.queue.post([&monitor, action = std::move(edit.action)] {
        // Each action must call its completion, since that is what ends the hold; one that dropped
        // it would leave the user's events held. The retype flag is already down when the events
        // are released.
        action([&monitor] {
            monitor.setRetypeInFlight(false);
            monitor.releaseHold();
        });
    });
}

void CoordinatorHandOffs::reportTiming(const Timings& timings) const {
    const double total = c_.clock.now() - timings.start;
    if (total <= slowDecisionSeconds) return;
    Logger::shared().error(
        "word decision took {} ms — tap timeout risk (frontmost {}, slip {}, autoreplace {}, switch {})",
        milliseconds(total), milliseconds(timings.frontmost - timings.start),
        milliseconds(timings.slip - timings.frontmost), milliseconds(timings.autoreplace - timings.slip),
        milliseconds(timings.autoSwitch - timings.autoreplace));
}

}  // namespace tessora
