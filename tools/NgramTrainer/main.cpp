/*
 * Runs the trainer as a command: it parses the arguments, looks up the alphabet, then either
 * prints the words of the texts or trains and writes a table. Bad arguments or an unknown language
 * exit with 2, and files that cannot be opened or written with 1.
 */
#include "tools/NgramTrainer/NgramTableFile.h"
#include "tools/NgramTrainer/NgramTrainer.h"
#include "tools/NgramTrainer/TrainerCommandLine.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace {

using namespace tessora;

// An empty file gives an empty string, not an empty optional, so callers carry on with it.
std::optional<std::string> contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "cannot read " << path << '\n';
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Uses the same splitter as training, so the output shows the words that training would count,
// repeats included. Word lists and the output path play no part. If a later file cannot be opened,
// the words of earlier ones have already been printed.
int listWords(const TrainerCommandLine& line, const NgramAlphabet& alphabet) {
    const WordSplitter splitter(alphabet);
    for (const auto& path : line.texts) {
        const auto text = contents(path);
        if (!text) return 1;
        for (const auto& word : splitter.words(*text)) std::cout << word << '\n';
    }
    return 0;
}

// The output is opened only after all inputs have been taken in, so an input that cannot be opened
// leaves an existing table untouched.
int train(const TrainerCommandLine& line, const NgramAlphabet& alphabet) {
    NgramTrainer trainer(alphabet, FloorCalibration(line.realWordShare, line.floorDepth));
    for (const auto& path : line.texts) {
        const auto text = contents(path);
        if (!text) return 1;
        trainer.addText(*text);
    }
    for (const auto& path : line.wordLists) {
        const auto list = contents(path);
        if (!list) return 1;
        trainer.addWordList(*list);
    }
    const TrigramTable table = trainer.table();
    if (!NgramTableFile::write(table, line.output)) {
        std::cerr << "cannot write " << line.output << '\n';
        return 1;
    }
    // The table is encoded a second time just to report its size.
    std::cout << line.output.filename().string() << ": floor " << table.floorLogProb << ", "
              << table.logProbByKey.size() << " entries, " << NgramTableFile::encode(table).size() << " bytes\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The first element of argv is the program's name, not an option.
    const auto line = TrainerCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line) {
        std::cerr << TrainerCommandLine::usage();
        return 2;
    }
    const auto alphabet = NgramAlphabet::forLanguage(line->language);
    if (!alphabet) {
        std::cerr << "no alphabet for language " << line->language << '\n';
        return 2;
    }
    return line->listWords ? listWords(*line, *alphabet) : train(*line, *alphabet);
}
