/*
 * Runs the simulate command from its arguments to its output, with the real layouts and
 * dictionaries behind it. Tests hand over options and keys and compare the field's text, the JSON
 * report or the error line. Two helpers carry the successful runs: one compares plain text for a
 * table of cases, the other parses the single JSON line. Where one command object serves a whole
 * table, the cases also show that a run leaves nothing behind for the next.
 */
#include "cli/SimulateCommand.h"

#include "support/Logger.h"
#include "tests/cli/CommandRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <span>

namespace tessora {
namespace {

using test::run;

struct TextCase {
    std::vector<std::string> arguments;
    std::string text;
};

// The keys come last in the arguments and name the case on failure, so no case may have an empty
// list.
void expectTexts(std::span<const TextCase> cases) {
    SimulateCommand command;
    for (const auto& c : cases) {
        const auto outcome = run(command, c.arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.text) << c.arguments.back();
        EXPECT_EQ(outcome.err, "");
    }
}

// The whole program on the real tables and dictionaries, with words whose verdict does
// not hang on a fine margin.
TEST(SimulateCommandTest, PrintsTheFieldAsTheProgramLeftIt) {
    // Separate operands are joined by a space, so "ghbdtn" and "vbh " type the same as "ghbdtn vbh
    // ". The Alt tap takes the finished conversion back. In "5ю " the key of "ю" is the full stop
    // on the US layout. Repeated --exclude options add up, and a comma-separated list works as
    // well.
    const TextCase cases[] = {
        {{"--active", "us", "ghbdtn vbh "}, "привет мир "},
        {{"ghbdtn", "vbh "}, "привет мир "},
        {{"ghbdtn {alt}"}, "ghbdtn "},
        {{"ghbdtn{enter}"}, "привет\n"},
        {{"--layouts", "ru,us", "5ю "}, "5. "},
        {{"--rule", "brb=be right back", "--rule=omw=on my way", "brb omw "}, "be right back on my way "},
        {{"--app", "org.example.Terminal", "ghbdtn "}, "привет "},
        {{"--app", "org.example.Terminal", "--exclude", "org.example.Mail,org.example.Terminal", "ghbdtn "}, "ghbdtn "},
        {{"--app", "org.example.Terminal", "--exclude", "org.example.Mail", "--exclude", "org.example.Terminal",
          "ghbdtn "},
         "ghbdtn "},
        // Secure input is looked at anew for every finished word.
        {{"{secure-on}ghbdtn {secure-off}ghbdtn "}, "ghbdtn привет "},
    };
    expectTexts(cases);
}

// Typed by the key caps, as a person types into an address bar or an editor: a switch in
// the middle of a token would turn the rest of it into the other layout's letters.
TEST(SimulateCommandTest, TextTypedRightArrivesAsTyped) {
    // With --keys-layout us the characters name key caps, not the text wanted. On the Russian
    // layout the caps "?", "/" and "&" give a comma, a full stop and a question mark, so "Ghbdtn?
    // vbh/ Rfr ltkf& " becomes "Привет, мир. Как дела? ". In "Ghbdtn/Rfr" the slash has no white
    // space after it, so both halves are converted as one token.
    const TextCase cases[] = {
        {{"--keys-layout", "us", "https://github.com/user/repo "}, "https://github.com/user/repo "},
        {{"--keys-layout", "us", "std::vector<int> v;"}, "std::vector<int> v;"},
        {{"--keys-layout", "us", "http://localhost:8080/{enter}"}, "http://localhost:8080/\n"},
        {{"--keys-layout", "us", "C:\\Users\\me "}, "C:\\Users\\me "},
        {{"--keys-layout", "us", "keg "}, "keg "},
        {{"--keys-layout", "us", "Ghbdtn? vbh/ Rfr ltkf& "}, "Привет, мир. Как дела? "},
        {{"--keys-layout", "us", "Ghbdtn/Rfr ltkf& "}, "Привет.Как дела? "},
        // On the Russian layout the path stays whole as typed, and the hotkey converts it whole.
        {{"--active", "ru", "--keys-layout", "us", "C:\\Users\\me "}, "СЖ\\Гыукы\\ьу "},
        {{"--active", "ru", "--keys-layout", "us", "C:\\Users\\me{alt}"}, "C:\\Users\\me"},
    };
    expectTexts(cases);
}

// Typing slowing down with the length of the text would make this take minutes.
TEST(SimulateCommandTest, TypesAVeryLongWordWhole) {
    const std::string word(20'000, 'x');
    SimulateCommand command;
    const auto outcome = run(command, {word + " "});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Compared inside EXPECT_TRUE, so that a failure prints a byte count and not two strings of
    // 20,000 letters.
    EXPECT_TRUE(outcome.out == word + " ") << outcome.out.size() << " bytes";
}

nlohmann::json report(const std::vector<std::string>& arguments) {
    SimulateCommand command;
    const auto outcome = run(command, arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1) << "one line";
    // With exceptions turned off, malformed output gives a discarded value instead of throwing
    // from the parser.
    return nlohmann::json::parse(outcome.out, nullptr, false);
}

TEST(SimulateCommandTest, ReportsTheLayoutClipboardAndApplicationAsJson) {
    // The clipboard is null until something is copied, and the layout is the one the conversion
    // switched to. Taking the conversion back with Alt, as in the next check, brings the US layout
    // back too.
    EXPECT_EQ(report({"--json", "--active", "us", "ghbdtn vbh "}),
              (nlohmann::json{{"text", "привет мир "},
                              {"layout", "xkb:ru"},
                              {"clipboard", nullptr},
                              {"application", "org.example.Editor"}}));
    EXPECT_EQ(report({"--json", "ghbdtn {alt}"})["layout"], "xkb:us");

    const auto copied = report({"--json", "--app", "org.example.Terminal", "ghbdtn {select-all}{ctrl+c}"});
    // Select-all and copy run after the conversion, so the clipboard gets the converted word with
    // its space.
    EXPECT_EQ(copied["clipboard"], "привет ");
    EXPECT_EQ(copied["application"], "org.example.Terminal");
}

TEST(SimulateCommandTest, TheLogOfTheRunKeepsTypedTextPrivate) {
    // The run with --log must put the logger's level back, as the logger is shared by the whole
    // process.
    const LogLevel levelBefore = logger().minimumLevel();
    const auto logged = report({"--json", "--log", "ghbdtn "});
    EXPECT_EQ(logged["text"], "привет ");
    ASSERT_TRUE(logged["log"].is_array());
    // An empty log would let the loop below pass without looking at anything.
    EXPECT_FALSE(logged["log"].empty());
    for (const auto& line : logged["log"]) {
        const std::string message = line;
        // Neither the typed word, nor its conversion, nor the application's id may show in a
        // message.
        EXPECT_EQ(message.find("ghbdtn"), std::string::npos) << message;
        EXPECT_EQ(message.find("привет"), std::string::npos) << message;
        EXPECT_EQ(message.find("org.example.Editor"), std::string::npos) << message;
    }
    EXPECT_EQ(logger().minimumLevel(), levelBefore);
    EXPECT_FALSE(report({"--json", "ghbdtn "}).contains("log"));
}

struct FailureCase {
    std::vector<std::string> arguments;
    std::string message;
};

TEST(SimulateCommandTest, FailsWithOneLineAndPrintsNothing) {
    // Refusals come before anything is printed: "ghbdtn €" fails for its last character, and the
    // word before it does not reach the output. Triggers are trimmed before they are checked, so "
    // =x" counts as having none and " sig " is reported as 'sig'. A replacement may not hold
    // control characters, since a backspace or line break in it would act as a key press. An
    // option given with an empty value, as in "--app=", is refused too.
    const FailureCase cases[] = {
        {{}, "tessora-cli: simulate needs KEYS to type\n"},
        {{"--json"}, "tessora-cli: simulate needs KEYS to type\n"},
        {{"ghbdtn{enter"}, "tessora-cli: unclosed brace in '{enter'\n"},
        {{"ghbdtn", "{nope}"}, "tessora-cli: unknown name {nope}\n"},
        {{"ghbdtn €"}, "tessora-cli: no layout types '€'\n"},
        {{"--layouts", "us,zz", "ghbdtn "}, "tessora-cli: unknown layout 'zz'\n"},
        {{"--rule", "brb", "brb "}, "tessora-cli: --rule 'brb' is not TRIGGER=REPLACEMENT\n"},
        {{"--rule", " =x", "brb "}, "tessora-cli: --rule ' =x' needs both a trigger and a replacement\n"},
        {{"--rule", "brb=", "brb "}, "tessora-cli: --rule 'brb=' needs both a trigger and a replacement\n"},
        {{"--rule", "brb=be right\b\b\b\b\bback", "hello brb "},
         "tessora-cli: --rule for 'brb': the replacement holds the control character Backspace (U+0008), which would "
         "be pressed as a key and change the text around it; a replacement is typed as text only\n"},
        {{"--rule", " sig =Regards,\nMe", "sig "},
         "tessora-cli: --rule for 'sig': the replacement holds the control character Line break (U+000A), which would "
         "be pressed as a key and change the text around it; a replacement is typed as text only\n"},
        {{"--rule", "x=\x1B[2J", "x "},
         "tessora-cli: --rule for 'x': the replacement holds the control character Escape (U+001B), which would be "
         "pressed as a key and change the text around it; a replacement is typed as text only\n"},
        {{"--app=", "ghbdtn "}, "tessora-cli: --app needs an application id\n"},
        {{"--log", "ghbdtn "}, "tessora-cli: --log goes with --json\n"},
        {{"ghbdtn {wait:18446744073709551615}"},
         "tessora-cli: bad wait time in {wait:18446744073709551615}: at most 3600000 milliseconds (an hour)\n"},
    };
    SimulateCommand command;
    for (const auto& c : cases) {
        const auto outcome = run(command, c.arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.message);
    }
}

}  // namespace
}  // namespace tessora
