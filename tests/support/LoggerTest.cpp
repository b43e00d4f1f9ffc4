/*
 * Sends records through loggers into sinks that keep or print them, and checks what arrives: which
 * levels pass, in what order sinks are served, and who sees private arguments. Most tests use a
 * logger of their own; the one for scoped capture works on the shared logger and therefore has to
 * put its level back.
 */
#include "support/CaptureLogSink.h"
#include "support/Logger.h"
#include "support/StderrLogSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessora {
namespace {

// Records what reached it, tagged with its name, so the order across sinks shows.
class TaggingSink : public LogSink {
public:
    // Only a reference to the list is kept, so several sinks can write into one, and it must
    // outlive every write.
    TaggingSink(std::string tag, std::vector<std::string>& seen) : tag_(std::move(tag)), seen_(seen) {}
    // The part after the bar is the revealed text, empty for a sink that did not get it.
    void write(const LogRecord& record) override { seen_.push_back(tag_ + ":" + record.message + "|" + record.revealed); }

private:
    std::string tag_;
    std::vector<std::string>& seen_;
};

TEST(Logger, LevelNamesFollowTheSystemLog) {
    EXPECT_EQ(logLevelName(LogLevel::debug), "debug");
    EXPECT_EQ(logLevelName(LogLevel::info), "info");
    // This name differs from the enumerator, and it is what appears in printed lines, as in
    // "tessora[default]".
    EXPECT_EQ(logLevelName(LogLevel::notice), "default");
    EXPECT_EQ(logLevelName(LogLevel::error), "error");
}

TEST(Logger, DropsRecordsBelowTheMinimumLevel) {
    Logger log;
    auto sink = std::make_shared<CaptureLogSink>();
    log.addSink(sink);
    // A new logger starts at info, which is why the first debug record is dropped before any level
    // is set.
    EXPECT_EQ(log.minimumLevel(), LogLevel::info);

    log.debug("hidden {}", 1);
    log.info("shown {}", 2);
    log.setMinimumLevel(LogLevel::error);
    log.notice("hidden {}", 3);
    log.error("shown {}", 4);
    log.setMinimumLevel(LogLevel::debug);
    log.debug("shown {}", 5);

    EXPECT_EQ(sink->messages(), (std::vector<std::string>{"shown 2", "shown 4", "shown 5"}));
    // Index 1 is "shown 4", since dropped records take no place in the list.
    EXPECT_EQ(sink->records()[1].level, LogLevel::error);
}

TEST(Logger, RevealsPrivateArgumentsOnlyToSinksThatAsk) {
    Logger log;
    std::vector<std::string> seen;
    // This sink does not ask for private text, so its revealed part stays empty although the
    // capture sink on the same logger receives it.
    log.addSink(std::make_shared<TaggingSink>("plain", seen));
    auto capture = std::make_shared<CaptureLogSink>();
    log.addSink(capture);

    log.info("typed {} in {}", privately(std::string("hunter2")), "Terminal");

    EXPECT_EQ(seen, (std::vector<std::string>{"plain:typed <private> in Terminal|"}));
    ASSERT_EQ(capture->records().size(), 1u);
    EXPECT_EQ(capture->records()[0].message, "typed <private> in Terminal");
    EXPECT_EQ(capture->records()[0].revealed, "typed hunter2 in Terminal");
    EXPECT_FALSE(Logger::revealing());
}

TEST(Logger, WritesSinksInOrderUntilRemoved) {
    Logger log;
    std::vector<std::string> seen;
    // The pointer is kept because removal identifies the sink by it.
    auto first = std::make_shared<TaggingSink>("first", seen);
    log.addSink(first);
    log.addSink(std::make_shared<TaggingSink>("second", seen));

    log.info("one");
    log.removeSink(first);
    log.info("two");

    EXPECT_EQ(seen, (std::vector<std::string>{"first:one|", "second:one|", "second:two|"}));
}

TEST(CaptureLogSink, MatchesRedactedMessages) {
    Logger log;
    auto capture = std::make_shared<CaptureLogSink>();
    log.addSink(capture);
    log.info("saved {}", privately(42));
    log.info("saved again");

    // Counting goes by substring, so "saved again" is included.
    EXPECT_EQ(capture->count("saved"), 2u);
    EXPECT_TRUE(capture->contains("<private>"));
    // The search covers only the redacted message, so a private value is not found even though
    // this sink's records carry it.
    EXPECT_FALSE(capture->contains("42"));

    capture->clear();
    EXPECT_FALSE(capture->contains("saved"));
    EXPECT_TRUE(capture->records().empty());
}

TEST(ScopedLogCapture, NestsAndRestoresTheSharedLogger) {
    // A level different from the debug of a capture makes the restoring visible at the end.
    logger().setMinimumLevel(LogLevel::error);
    {
        ScopedLogCapture outer;
        EXPECT_EQ(logger().minimumLevel(), LogLevel::debug);
        {
            ScopedLogCapture inner;
            logger().debug("both");
            EXPECT_TRUE(inner.sink().contains("both"));
        }
        logger().debug("outer only");
        // The outer capture also received what was logged while the inner one was active.
        EXPECT_EQ(outer.sink().messages(), (std::vector<std::string>{"both", "outer only"}));
    }
    EXPECT_EQ(logger().minimumLevel(), LogLevel::error);
    // The logger is shared by the whole test program, so later tests get the info level back.
    logger().setMinimumLevel(LogLevel::info);
}

TEST(StderrLogSink, PrintsOneRedactedLinePerRecord) {
    Logger log;
    log.addSink(std::make_shared<StderrLogSink>());
    ::testing::internal::CaptureStderr();
    log.notice("layout {} for {}", "us", privately(std::string("secret")));
    log.error("failed");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "tessora[default] layout us for <private>\ntessora[error] failed\n");
}

}  // namespace
}  // namespace tessora
