#include "cli/ConvertCommand.h"
#include "cli/LayoutsCommand.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tessora {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(Command& command, std::vector<std::string> arguments, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = command.run(arguments, {in, out, err});
    return {status, out.str(), err.str()};
}

struct ConvertCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string expected;
};

TEST(ConvertCommandTest, ConvertsArgumentsAndLines) {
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

}  // namespace
}  // namespace tessora
