#pragma once

#include "cli/SimulatedKeyboard.h"
#include "judgement/LanguageJudgement.h"
#include "support/SystemClock.h"
#include "testing/TemporaryFolder.h"

#include <memory>
#include <string>

namespace tessora {

class CommandLine;

// The program's language judgement over the simulated layouts of --layouts and --active,
// with a learned dictionary that lives in a temporary folder for the life of the object.
// --dictionary PATH starts it as a copy of that file, so the user's own file is never
// written. Everything is loaded once and kept.
class JudgementStack {
public:
    // None, with error set, for a bad layout option, an unreadable --dictionary, or no
    // temporary folder.
    static std::unique_ptr<JudgementStack> create(const CommandLine& line, std::string& error);

    SimulatedKeyboard& keyboard() { return *keyboard_; }
    const WordLanguageScorer& scorer() const { return judgement_.scorer; }
    const AutoSwitchEngine& engine() const { return judgement_.engine; }

private:
    JudgementStack(std::unique_ptr<TemporaryFolder> folder, std::unique_ptr<SimulatedKeyboard> keyboard);

    // Declared first so that it goes last, after the dictionary's writes into it.
    std::unique_ptr<TemporaryFolder> folder_;
    std::unique_ptr<SimulatedKeyboard> keyboard_;
    SystemClock clock_;
    LanguageJudgement judgement_;
};

}  // namespace tessora
