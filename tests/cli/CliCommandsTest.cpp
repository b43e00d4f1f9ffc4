/*
 * Runs the convert, layouts, decide and score commands inside the test process, on string streams,
 * and checks exit status, output and error text. Most tests walk a table of arguments and input,
 * reusing one command object, so a command must not carry anything over from one run to the next.
 * Successful cases compare exact output where it is stable, and scores that depend on the language
 * data are checked only in part. Failing cases expect a non-zero status, one line of error and no
 * output at all.
 */
#include "cli/ConvertCommand.h"
#include "cli/DecideCommand.h"
#include "cli/LayoutsCommand.h"
#include "cli/ScoreCommand.h"
#include "support/AtomicFile.h"
#include "tests/cli/CommandRun.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

namespace tessora {
namespace {

using test::run;

// Input is what the command reads from standard input. It stays empty where the words come as
// arguments.
struct ConvertCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string expected;
};

TEST(ConvertCommandTest, ConvertsArgumentsAndLines) {
    // The active layout does not fix the direction: with ru active, "руддщ" still becomes "hello"
    // and "Ghbdtn" becomes "Привет". Without words, lines are read from input and a CR before the
    // line break is dropped. In the mixed "helдщ" the Latin part stays and "дщ" turns into "lo".
    // With --to ru the full stop is converted as a key too, giving "ю". After "--" even "--to" is
    // text.
    const ConvertCase cases[] = {
        {{"ghbdtn"}, "", "привет\n"},
        {{"--active", "ru", "руддщ"}, "", "hello\n"},
        {{"--active=ru", "руддщ", "Ghbdtn"}, "", "hello\nПривет\n"},
        {{}, "ghbdtn\r\nруддщ\nhelдщ\n", "привет\nhello\nhello\n"},
        {{"--layouts", "ru,us", "ghbdtn"}, "", "привет\n"},
        {{"--to", "ru", "ghbdtn."}, "", "приветю\n"},
        {{"--active", "ru", "--to", "us", "руддщ"}, "", "hello\n"},
        {{"--", "--to"}, "", "--ещ\n"},
    };
    ConvertCommand command;
    for (const auto& c : cases) {
        const auto outcome = run(command, c.arguments, c.input);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.expected);
        EXPECT_EQ(outcome.err, "");
    }
}

struct FailureCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string message;
};

TEST(ConvertCommandTest, FailsWithOneLineAndPrintsNothing) {
    // The last case has a good first line, yet nothing is printed: results are held back until the
    // whole input has proved convertible. Inputs are counted from 1, so the blank line is input 2.
    const FailureCase cases[] = {
        {{"--layouts", "us,zz", "ghbdtn"}, "", "tessora-cli: unknown layout 'zz'\n"},
        {{"--active", "de", "ghbdtn"}, "", "tessora-cli: --active layout 'de' is not among --layouts\n"},
        {{"--to", "de", "ghbdtn"}, "", "tessora-cli: --to layout 'de' is not among --layouts\n"},
        {{"--layouts", "us", "ghbdtn"}, "", "tessora-cli: converting needs two different layouts\n"},
        {{"--layouts", "us,us", "ghbdtn"}, "", "tessora-cli: layout 'us' is listed twice\n"},
        {{"--speed", "9", "ghbdtn"}, "", "tessora-cli: unknown option --speed\n"},
        {{"ghbdtn", "--to"}, "", "tessora-cli: option --to needs a value\n"},
        {{}, "ghbdtn\n   \nруддщ\n", "tessora-cli: nothing to convert in input 2\n"},
    };
    ConvertCommand command;
    for (const auto& c : cases) {
        const auto outcome = run(command, c.arguments, c.input);
        EXPECT_NE(outcome.status, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.message);
    }
}

// Short ids are accepted on the command line, but the listing gives the full id with its xkb:
// prefix. Columns are separated by tabs because names contain spaces and commas.
TEST(LayoutsCommandTest, ListsIdNameAndLanguage) {
    LayoutsCommand command;
    const auto outcome = run(command, {"--layouts", "us,ru,us(intl)"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "xkb:us\tEnglish (US)\ten\n"
              "xkb:ru\tRussian\tru\n"
              "xkb:us(intl)\tEnglish (US, intl., with dead keys)\ten\n");
    EXPECT_NE(run(command, {"--layouts", "nope"}).status, 0);
}

// The real tables, Hunspell dictionaries and lexicons: words whose verdict does not hang
// on a fine margin.
TEST(DecideCommandTest, OneLinePerWord) {
    // A changed word gives three columns: word, conversion and target layout. A kept word gives
    // "-" alone. An empty input line still yields its row, so output rows match input lines. With
    // one layout there is nothing to convert to, which is an ordinary "-" here and not an error as
    // it is for convert.
    const ConvertCase cases[] = {
        {{"ghbdtn", "hello"}, "", "ghbdtn\tпривет\txkb:ru\nhello\t-\n"},
        {{"--active", "ru", "руддщ", "привет"}, "", "руддщ\thello\txkb:us\nпривет\t-\n"},
        {{}, "ghbdtn\r\n\nexample.com\n", "ghbdtn\tпривет\txkb:ru\n\t-\nexample.com\t-\n"},
        {{"--layouts", "us", "ghbdtn"}, "", "ghbdtn\t-\n"},
    };
    DecideCommand command;
    for (const auto& c : cases) {
        const auto outcome = run(command, c.arguments, c.input);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.expected);
    }
}

// Points the temporary directory of the commands at a test folder for one scope.
class ScopedTemporaryDirectory {
public:
    explicit ScopedTemporaryDirectory(const std::filesystem::path& path) {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // getenv returned.
        if (const char* old = ::getenv("TMPDIR")) previous_ = old;
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~ScopedTemporaryDirectory() {
        // A variable that was unset is removed again instead of being left empty, so later tests
        // see the environment as it was.
        if (previous_) {
            ::setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

private:
    // Holds no value if TMPDIR was not set, which is different from being set to an empty string.
    std::optional<std::string> previous_;
};

TEST(DecideCommandTest, UsesACopyOfTheDictionaryAndLeavesNothingBehind) {
    test::TemporaryDirectory folder;
    const auto dictionary = folder / "learned.json";
    // Not in normalised form: the dictionary would rewrite a file it owned.
    const std::string contents = R"({"en":{"Ghbdtn":"neverTouch"}})";
    ASSERT_TRUE(AtomicFile::write(dictionary, contents));
    const auto scratch = folder / "tmp";
    std::filesystem::create_directory(scratch);
    // Declared after the folder, so it is destroyed first and TMPDIR is restored before the folder
    // goes away.
    const ScopedTemporaryDirectory temporary(scratch);

    DecideCommand command;
    const auto outcome = run(command, {"--dictionary", dictionary.string(), "ghbdtn", "vbh"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // "ghbdtn" is kept because of the entry "Ghbdtn", which shows the dictionary was read and
    // matched regardless of case. "vbh" has no entry and is converted as usual.
    EXPECT_EQ(outcome.out, "ghbdtn\t-\nvbh\tмир\txkb:ru\n");
    EXPECT_EQ(AtomicFile::read(dictionary), contents);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

// The option checks match those of convert, but --to is unknown here, since this command picks the
// target layout itself.
TEST(DecideCommandTest, FailsWithOneLineAndPrintsNothing) {
    const FailureCase cases[] = {
        {{"--dictionary", "/nonexistent/learned.json", "ghbdtn"}, "",
         "tessora-cli: cannot read dictionary '/nonexistent/learned.json'\n"},
        {{"--active", "de", "ghbdtn"}, "", "tessora-cli: --active layout 'de' is not among --layouts\n"},
        {{"--to", "ru", "ghbdtn"}, "", "tessora-cli: unknown option --to\n"},
    };
    DecideCommand command;
    for (const auto& c : cases) {
        const auto outcome = run(command, c.arguments, c.input);
        EXPECT_NE(outcome.status, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.message);
    }
}

TEST(ScoreCommandTest, PrintsTheScoreAndItsEvidence) {
    ScoreCommand command;
    // A letter outside the alphabet settles the score at -5.00 with no further evidence. "2024"
    // has no letters, so its score is zero and it has no margin.
    EXPECT_EQ(run(command, {"ghbdtn", "ru"}).out,
              "score\t-5.00\nalphabet\ta letter outside the alphabet: whole score\nordinary margin\t0.00\n");
    EXPECT_EQ(run(command, {"2024", "en"}).out, "score\t0.00\nalphabet\tno letters: whole score\nordinary margin\tnone\n");

    const auto hello = run(command, {"hello", "en"});
    EXPECT_EQ(hello.status, 0);
    // The line breaks around the text make the search match a whole line. The n-gram value is left
    // open because it depends on the language data.
    EXPECT_NE(hello.out.find("\nalphabet\tLatin\n"), std::string::npos) << hello.out;
    EXPECT_NE(hello.out.find("\nspelling\taccepted by en_US: +3.00\n"), std::string::npos) << hello.out;
    EXPECT_NE(hello.out.find("\nngram\t"), std::string::npos) << hello.out;

    const auto hyphenated = run(command, {"well-known", "en"});
    // A hyphenated word is scored as the mean of its parts, and each part's own evidence follows
    // its name, indented.
    EXPECT_NE(hyphenated.out.find("hyphenated\tthe mean of 2 parts\npart\twell\n  score\t"), std::string::npos)
        << hyphenated.out;
}

TEST(ScoreCommandTest, ScoresOneWordALineFromStandardInput) {
    ScoreCommand command;
    // A single argument is the language, and the words then come from standard input.
    const auto outcome = run(command, {"en"}, "hello\nghbdtn\n");
    EXPECT_EQ(outcome.status, 0);
    // Holds the first line of output only, so that both ends of the row for "hello" can be
    // checked.
    const auto lines = outcome.out.substr(0, outcome.out.find('\n'));
    EXPECT_TRUE(lines.starts_with("hello\t")) << outcome.out;
    EXPECT_TRUE(lines.ends_with("\tspelled")) << outcome.out;
    EXPECT_NE(outcome.out.find("\nghbdtn\t"), std::string::npos) << outcome.out;
    EXPECT_TRUE(outcome.out.ends_with("\t-\n")) << outcome.out;
}

TEST(ScoreCommandTest, NeedsAWordAndALanguage) {
    ScoreCommand command;
    // Three arguments are too many and none are too few. One argument is left out because it is a
    // valid call.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"a", "b", "c"}, {}}) {
        const auto outcome = run(command, arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_EQ(outcome.err, "tessora-cli: score needs a WORD and a LANGUAGE\n");
    }
}

}  // namespace
}  // namespace tessora
