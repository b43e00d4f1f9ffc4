/*
 * Does everything that can fail in create, so that the private constructor only wires finished
 * pieces together. Both get the dictionary's path from one helper, which is how the judgement
 * comes to use the very file that create may have filled.
 */
#include "cli/JudgementStack.h"

#include "cli/CommandLine.h"
#include "support/AtomicFile.h"

namespace tessora {

namespace {

std::filesystem::path dictionaryFile(const TemporaryFolder& folder) {
    return folder.path() / LearnedDictionary::fileName;
}

}  // namespace

std::unique_ptr<JudgementStack> JudgementStack::create(const CommandLine& line, std::string& error) {
    auto keyboard = SimulatedKeyboard::create(line, error);
    if (!keyboard) return nullptr;
    auto folder = TemporaryFolder::create();
    if (!folder) {
        error = "cannot make a temporary folder";
        return nullptr;
    }
    if (const auto source = line.value("dictionary")) {
        const auto contents = AtomicFile::read(*source);
        if (!contents) {
            error = "cannot read dictionary '" + *source + "'";
            return nullptr;
        }
        // The copy must be in place before the constructor runs, because the judgement is handed
        // this path there.
        if (!AtomicFile::write(dictionaryFile(*folder), *contents)) {
            error = "cannot copy dictionary '" + *source + "'";
            return nullptr;
        }
    }
    return std::unique_ptr<JudgementStack>(new JudgementStack(std::move(folder), std::move(keyboard)));
}

// The initialisers read folder_ and keyboard_ because the parameters are already moved from and
// null by then; that needs both members declared before judgement_.
JudgementStack::JudgementStack(std::unique_ptr<TemporaryFolder> folder, std::unique_ptr<SimulatedKeyboard> keyboard)
    : folder_(std::move(folder)),
      keyboard_(std::move(keyboard)),
      judgement_({keyboard_->converter(), keyboard_->provider(), clock_},
                 {.storeFile = dictionaryFile(*folder_),
                  .preferences = nullptr,
                  .toast = nullptr,
                  .notifiesUser = false,
                  .mainQueue = nullptr},
                 std::nullopt) {}

}  // namespace tessora
