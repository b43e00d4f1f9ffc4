/*
 * Parses the trainer's arguments into a struct, starting from the struct's defaults. Options are
 * taken from left to right, each followed by its value except --list-words. Texts and word lists
 * accumulate when repeated, while for the other options the last value wins. Paths are not opened
 * here, and the language is only checked for being present.
 */
#include "tools/NgramTrainer/TrainerCommandLine.h"

#include <charconv>
#include <iostream>

namespace tessora {

namespace {

std::optional<double> number(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole argument has to be consumed, so "0.9x" is refused rather than read as 0.9. An
    // empty argument fails with an error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

const char* TrainerCommandLine::usage() {
    return "usage: tessora-train-ngrams --language en|ru|uk (--output FILE | --list-words)\n"
           "         [--text FILE]... [--word-list FILE]... [--real-word-share S] [--floor-depth D]\n"
           "  --text       running text; every word occurrence counts and places the floor\n"
           "  --word-list  one word per line (Hunspell flags after '/' ignored); each word counts once\n"
           "  --list-words print the words of the texts, one per line, instead of training\n";
}

std::optional<TrainerCommandLine> TrainerCommandLine::parse(const std::vector<std::string>& arguments) {
    TrainerCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Handled before the check for a value, since this flag takes none and may come last.
        if (option == "--list-words") {
            line.listWords = true;
            continue;
        }
        if (i + 1 == arguments.size()) {
            std::cerr << "missing value after " << option << '\n';
            return std::nullopt;
        }
        // Advancing the index here keeps the loop from reading the value as an option. The value
        // is taken as it stands, even if it begins with dashes.
        const std::string& value = arguments[++i];
        if (option == "--language") {
            line.language = value;
        } else if (option == "--output") {
            line.output = value;
        } else if (option == "--text") {
            line.texts.emplace_back(value);
        } else if (option == "--word-list") {
            line.wordLists.emplace_back(value);
        } else if (option == "--real-word-share" || option == "--floor-depth") {
            // Both numeric options share this branch; the option's name picks the field once the
            // number has parsed.
            const auto parsed = number(value);
            if (!parsed) {
                std::cerr << option << " needs a number, not " << value << '\n';
                return std::nullopt;
            }
            (option == "--floor-depth" ? line.floorDepth : line.realWordShare) = *parsed;
        } else {
            std::cerr << "unknown option " << option << '\n';
            return std::nullopt;
        }
    }
    // An output file is required only for training, as listing words prints to standard output.
    if (line.language.empty() || (line.output.empty() && !line.listWords)) return std::nullopt;
    return line;
}

}  // namespace tessora
