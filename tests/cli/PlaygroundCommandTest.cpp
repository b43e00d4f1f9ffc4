/*
 * Runs the interactive playground on string streams and checks the whole conversation: greeting,
 * prompts, field contents and errors. Input lines act on one desktop, so text and layout carry
 * over from line to line.
 */
#include "cli/PlaygroundCommand.h"

#include "tests/cli/CommandRun.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

using test::run;

TEST(PlaygroundCommandTest, LinesAccumulateInOneFieldAndABadLineDoesNotEndTheSession) {
    PlaygroundCommand command;
    const auto outcome = run(command, {"--active", "us"}, "ghbdtn \nvbh{enter}\n{bogus}\nhello{alt}\r\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "tessora-cli: unknown name {bogus}\n");
    const auto session = outcome.out.find("> ");
    ASSERT_NE(session, std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.substr(0, session).find("{alt}"), std::string::npos) << "the greeting tells the syntax";
    // The bare prompt in the middle belongs to "{bogus}", whose message went to the error stream;
    // the field is untouched. The carriage return of the last line is dropped, and the end of
    // input closes the final prompt with a line break.
    EXPECT_EQ(outcome.out.substr(session),
              "> field: \"привет \"\n"
              "layout: xkb:ru (Russian)\n"
              "> field: \"привет мир⏎\"\n"
              "layout: xkb:ru (Russian)\n"
              "> "
              "> field: \"привет мир⏎hello\"\n"
              "layout: xkb:us (English (US))\n"
              "> \n");
}

TEST(PlaygroundCommandTest, RefusesBadOptionsAndOperands) {
    PlaygroundCommand command;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--layouts", "us,zz"}, {"ghbdtn"}, {"--json"}}) {
        const auto outcome = run(command, arguments, "ghbdtn \n");
        EXPECT_NE(outcome.status, 0);
        // Empty output means that the refusal comes before even the greeting.
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
}

}  // namespace
}  // namespace tessora
