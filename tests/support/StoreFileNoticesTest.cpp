/*
 * Checks how trouble found while loading a store's file reaches the interface. Loading a damaged
 * file posts a notice to one process-wide object, which hands it to the current listener or keeps
 * it until there is one. Because that object is shared by all tests in the process, the fixture
 * empties it first and takes its listener away at the end.
 */
#include "support/StoreFileNotices.h"

#include "support/AtomicFile.h"
#include "support/CaptureLogSink.h"
#include "support/StoreFile.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr StoreFile::Limits limits{.maximumBytes = 1 << 20, .maximumDepth = 32};

// The process's notices as the interface hears them.
class StoreFileNoticesTest : public ::testing::Test {
protected:
    // Without what the process's other tests left waiting.
    StoreFileNoticesTest() {
        // A listener that ignores everything receives whatever is waiting, so heard starts empty
        // when the real listener takes its place.
        StoreFileNotices::process().listen([](const StoreFileNotice&) {});
        listen();
    }
    // The listener captures this fixture, so it must be gone before the fixture is.
    ~StoreFileNoticesTest() override { StoreFileNotices::process().listen(nullptr); }

    void listen() {
        StoreFileNotices::process().listen([this](const StoreFileNotice& notice) { heard.push_back(notice); });
    }
    // Makes a new StoreFile on every call, so a second load can rely only on what is on the disk
    // or held by the process.
    std::optional<json> load() { return StoreFile(file, "preferences", limits).load(json::value_t::object); }

    test::TemporaryDirectory folder;
    fs::path file = folder / "com.tessora.app.json";
    std::vector<StoreFileNotice> heard;
    ScopedLogCapture log;
};

TEST_F(StoreFileNoticesTest, AFileSetAsideIsToldOnceWithWhereItWent) {
    // The comma before the closing brace makes this invalid JSON.
    ASSERT_TRUE(AtomicFile::write(file, R"({"autoSwitchEnabled": false,})"));
    EXPECT_FALSE(load());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, StoreFileNotice::Kind::setAside);
    EXPECT_EQ(heard[0].description, "preferences");
    EXPECT_EQ(heard[0].file, file);
    EXPECT_EQ(heard[0].copy.parent_path(), folder.path());
    EXPECT_TRUE(heard[0].copy.filename().string().starts_with("com.tessora.app.json.damaged-"));
    EXPECT_EQ(AtomicFile::read(heard[0].copy), R"({"autoSwitchEnabled": false,})");

    // Neither loading again nor finding a good file in its place adds a notice.
    EXPECT_FALSE(load());
    ASSERT_TRUE(AtomicFile::write(file, "{}"));
    EXPECT_TRUE(load());
    EXPECT_EQ(heard.size(), 1u) << "nothing more to tell";
}

TEST_F(StoreFileNoticesTest, AFileReadWithBytesReplacedIsToldWithWhereTheOriginalIs) {
    // E9 followed by a quotation mark is not valid UTF-8. The document still loads, while the copy
    // keeps the original byte.
    ASSERT_TRUE(AtomicFile::write(file, "{\"word\": \"caf\xE9\"}"));
    const auto document = load();
    ASSERT_TRUE(document);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, StoreFileNotice::Kind::repaired);
    EXPECT_EQ(heard[0].file, file);
    EXPECT_EQ(AtomicFile::read(heard[0].copy), "{\"word\": \"caf\xE9\"}");
    EXPECT_TRUE(load());
    EXPECT_EQ(heard.size(), 1u) << "the copy is made once";
}

// Stores load before the interface exists: what they found waits for it, in order, and
// is handed on once.
TEST_F(StoreFileNoticesTest, NoticesWaitForTheListenerAndReachItOnce) {
    StoreFileNotices& notices = StoreFileNotices::process();
    // Without a listener, posted notices are held back.
    notices.listen(nullptr);
    notices.post({StoreFileNotice::Kind::setAside, "learned words", "a", "a.damaged"});
    notices.post({StoreFileNotice::Kind::stuck, "autoreplace rules", "b", {}});
    EXPECT_TRUE(heard.empty());

    // Delivery happens inside this call, so both notices are already there on the next line, in
    // the order they were posted.
    listen();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].description, "learned words");
    EXPECT_EQ(heard[1].kind, StoreFileNotice::Kind::stuck);
    notices.post({StoreFileNotice::Kind::repaired, "preferences", "c", "c.original"});
    ASSERT_EQ(heard.size(), 3u) << "a later notice reaches the listener at once";

    heard.clear();
    // Listening again does not replay what an earlier listener was given.
    listen();
    EXPECT_TRUE(heard.empty()) << "each notice is handed on once";
}

}  // namespace
}  // namespace tessora
