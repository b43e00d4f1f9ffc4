/*
 * Runs the tessora-release-sign program as a child process and checks its exit status, its two
 * output streams and the files it leaves. The fixture sends each run's output to files in a
 * temporary folder and reads them back. Tests that need a good key call keygen() first, then pass
 * the key file to the manifest command and check the printed JSON with ReleaseDigest and
 * ReleaseSignature. Status 0 means success, 1 work that could not be done and 2 wrong usage.
 */
#include "support/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"
#include "update/ReleaseDigest.h"
#include "update/ReleaseSignature.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

extern char** environ;

namespace tessora {
namespace {

using test::TemporaryDirectory;
namespace fs = std::filesystem;

// What one run of tessora-release-sign gave back; status -1 when it did not exit by itself.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

class ReleaseSignToolTest : public ::testing::Test {
protected:
    // Blocks until the child exits. Both streams go to files rather than pipes, so a child that
    // prints a lot cannot stall on a reader that is still waiting for it to exit.
    ToolRun run(std::vector<std::string> arguments) const {
        // The program's own path must be in place before the pointers below are taken, since an
        // insertion can move the strings. posix_spawn does not search PATH, so the macro has to
        // hold a usable path.
        arguments.insert(arguments.begin(), RELEASE_SIGN_PROGRAM);
        std::vector<char*> argv;
        // argv borrows the strings' buffers, so arguments must stay unchanged until the spawn. The
        // closing null pointer marks the end of the list.
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC clears what an earlier run in the same test left, so each result holds the
        // output of one run.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // A child ended by a signal counts as -1, which matches none of the statuses the tests
        // expect. waitpid is reached only after a successful spawn, when pid is set.
        if (failed != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return {-1, {}, {}};
        return {WEXITSTATUS(status), AtomicFile::read(out_).value_or(""), AtomicFile::read(err_).value_or("")};
    }

    // The public key keygen printed.
    std::string keygen() const {
        const ToolRun keygen = run({"keygen", key_});
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(keygen.status, 0) << keygen.err;
        // Drops the line end, which is not part of the key. Without a newline, find gives npos and
        // substr keeps the whole output.
        return keygen.out.substr(0, keygen.out.find('\n'));
    }

    // Must stay the first member: the paths below are built from it, and members are initialised
    // in order of declaration.
    const TemporaryDirectory folder_;
    const fs::path out_ = folder_ / "stdout";
    const fs::path err_ = folder_ / "stderr";
    const fs::path key_ = folder_ / "release-signing-key.txt";
    const fs::path archive_ = folder_ / "tessora-1.1.tar.gz";
};

TEST_F(ReleaseSignToolTest, KeygenWritesAnOwnerOnlyKeyFileAndPrintsItsPublicKey) {
    const std::string publicKey = keygen();
    EXPECT_TRUE(ReleaseSignature::isPublicKey(publicKey)) << publicKey;
    // The comparison is exact, so a single group, other or execute bit fails it.
    EXPECT_EQ(fs::status(key_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ReleaseSignToolTest, KeygenNeverReplacesAnExistingFile) {
    // The content need not be a real key: keygen has to refuse because the file exists, whatever
    // it holds.
    ASSERT_TRUE(AtomicFile::write(key_, "the key every installed copy trusts\n"));
    const ToolRun second = run({"keygen", key_});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_NE(second.err.find(key_.string()), std::string::npos) << second.err;
    EXPECT_EQ(AtomicFile::read(key_), "the key every installed copy trusts\n");
}

TEST_F(ReleaseSignToolTest, TheManifestDescribesTheArchiveAndVerifiesWithThePrintedKey) {
    const std::string publicKey = keygen();
    ASSERT_TRUE(AtomicFile::write(archive_, std::string(100'000, 'x')));
    const std::vector<std::string> arguments{"manifest", "--key", key_, "--version", "1.1", "--url",
                                             "https://example.org/tessora-1.1.tar.gz"};
    for (const bool withNotes : {false, true}) {
        SCOPED_TRACE(withNotes ? "with notes" : "without notes");
        std::vector<std::string> withArchive = arguments;
        // The notes are not ASCII, so this also checks that UTF-8 passes unchanged from the
        // command line into the JSON.
        if (withNotes) withArchive.insert(withArchive.end(), {"--notes", "Быстрее переключает раскладку."});
        withArchive.push_back(archive_);
        const ToolRun manifest = run(withArchive);
        ASSERT_EQ(manifest.status, 0) << manifest.err;
        // With exceptions turned off, bad JSON gives a discarded value that is not an object, so
        // the next assertion fails and shows the output.
        const auto appcast = nlohmann::json::parse(manifest.out, nullptr, false);
        ASSERT_TRUE(appcast.is_object()) << manifest.out;
        EXPECT_EQ(appcast.value("version", ""), "1.1");
        EXPECT_EQ(appcast.value("dmgURL", ""), "https://example.org/tessora-1.1.tar.gz");
        EXPECT_EQ(appcast.value("sha256", ""), ReleaseDigest::ofFile(archive_));
        EXPECT_TRUE(ReleaseSignature::verify(archive_, appcast.value("signature", ""), publicKey));
        // Without --notes the member must be absent altogether, not present and empty.
        EXPECT_EQ(appcast.contains("notes"), withNotes);
        if (withNotes) {
            EXPECT_EQ(appcast.value("notes", ""), "Быстрее переключает раскладку.");
        }
    }
}

TEST_F(ReleaseSignToolTest, AManifestThatCannotBeMadeFailsWithStatusOne) {
    // Makes key_ a good key, so that the third pair below can fail only because of its missing
    // archive.
    keygen();
    const fs::path garbageKey = folder_ / "garbage-key.txt";
    ASSERT_TRUE(AtomicFile::write(archive_, "archive"));
    ASSERT_TRUE(AtomicFile::write(garbageKey, "not a secret key\n"));
    const std::vector<std::pair<fs::path, fs::path>> keyAndArchive{
        {folder_ / "missing-key.txt", archive_},
        {garbageKey, archive_},
        {key_, folder_ / "missing.tar.gz"},
    };
    for (const auto& [key, archive] : keyAndArchive) {
        const ToolRun manifest = run({"manifest", "--key", key, "--version", "1.1", "--url", "https://x", archive});
        EXPECT_EQ(manifest.status, 1) << key << ' ' << archive;
        EXPECT_EQ(manifest.out, "");
        EXPECT_NE(manifest.err, "");
    }
}

TEST_F(ReleaseSignToolTest, UsageErrorsExitWithStatusTwoAndChangeNothing) {
    // No key or archive exists in this test. Status 2 rather than 1 therefore shows that the
    // arguments are judged before any file is needed. The last row ends in an option without its
    // value.
    const std::vector<std::vector<std::string>> usages{
        {},
        {"sign", "archive"},
        {"keygen"},
        {"keygen", key_, "another"},
        {"manifest", "--key", key_, "--version", "1.1", "archive"},
        {"manifest", "--key", key_, "--version", "1.1", "--url", "https://x"},
        {"manifest", "--key", key_, "--version", "1.1", "--url", "https://x", "archive", "second"},
        {"manifest", "--key", key_, "--version", "1.1", "--url", "https://x", "--force", "yes", "archive"},
        {"manifest", "archive", "--key"},
    };
    for (const auto& arguments : usages) {
        const ToolRun usage = run(arguments);
        EXPECT_EQ(usage.status, 2) << ::testing::PrintToString(arguments);
        EXPECT_EQ(usage.out, "");
        EXPECT_NE(usage.err.find("usage: tessora-release-sign"), std::string::npos) << usage.err;
    }
    // Guards above all against the keygen row with an extra argument, which names key_ and could
    // have created it.
    EXPECT_FALSE(fs::exists(key_));
}

}  // namespace
}  // namespace tessora
