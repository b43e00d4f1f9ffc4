/*
 * Builds small release archives, attaches them as read-only folder trees and checks both what
 * lands on disk and what is left after a refusal. Usually a test writes its entries to one archive
 * path, attaches that archive at a mount point that must not exist yet, and compares a full
 * listing of the folder with the expected one. A refusal comes back as an empty optional with the
 * reason in the fixture's error text. The tree lives as long as its mount object, so removal is
 * tested through detach, moves and scope ends.
 */
#include "update/ArchiveMount.h"

#include "support/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/update/TestArchive.h"
#include "update/UpdateLimits.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tessora {
namespace {

namespace fs = std::filesystem;

using test::Compression;
using test::Entry;
using test::folder;
using test::foreignOwner;
using test::hardLink;
using test::symbolicLink;
using test::writeArchive;

// Large enough that a cut through the archive lands in the middle of it.
std::string programBytes() {
    std::string bytes;
    // Unsigned arithmetic wraps at 2^32, so the text is the same on each run: "0 2654435761
    // 1013904226 " and so on. Such irregular digits keep the compressed archive large too.
    for (unsigned i = 0; bytes.size() < 300000; ++i) bytes += std::to_string(i * 2654435761u) + ' ';
    return bytes;
}

// Named as tar names a staged folder's contents: "./" first, then "./bin/" and so on.
std::vector<Entry> releaseTree() {
    // The hard link follows the file it names, which has to be unpacked before it can be linked
    // to. The program's mode 04755 includes the set-user-id bit, so that a test can see it
    // dropped. The last link climbs two levels from share/tessora/ and so stays just inside the
    // tree.
    return {
        folder("./"),
        folder("./bin/"),
        {.name = "./bin/tessora", .mode = 04755, .data = programBytes()},
        hardLink("./bin/tessora-again", "./bin/tessora"),
        symbolicLink("./bin/here", "."),
        folder("./share/"),
        folder("./share/tessora/"),
        {.name = "./share/tessora/readme.txt", .data = "Tessora\n"},
        symbolicLink("./share/tessora/program", "../../bin/tessora"),
    };
}

// Everything below root, as paths relative to it.
std::set<fs::path> treeBelow(const fs::path& root) {
    std::set<fs::path> paths;
    // The iterator does not follow symbolic links to folders, so "bin/here", which points to its
    // own folder, is listed once and not entered without end.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // A purely textual step: a link is listed under its own name and not under the name of its
        // target.
        paths.insert(entry.path().lexically_relative(root));
    }
    return paths;
}

bool writable(const fs::path& path) {
    constexpr auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Reads a link's own mode, not its target's. Linux reports links with all the write bits set,
    // so callers have to leave links out.
    return (fs::symlink_status(path).permissions() & writeBits) != fs::perms::none;
}

// Write bits do not hold root back, so where that matters the test acts as an ordinary user:
// root hands it the folder and takes on its identity for the scope's life.
class OrdinaryUserScope {
public:
    static constexpr uid_t ordinaryUser = 65534;

    explicit OrdinaryUserScope(const std::vector<fs::path>& folders) : wasRoot_(::geteuid() == 0) {
        if (!wasRoot_) return;
        // The folders change hands before the identity does, because an ordinary user could not
        // give them away.
        for (const auto& folder : folders) EXPECT_EQ(::chown(folder.c_str(), ordinaryUser, ordinaryUser), 0);
        EXPECT_EQ(::seteuid(ordinaryUser), 0);
    }
    ~OrdinaryUserScope() {
        if (wasRoot_) {
            // Only the effective id was changed, so the process may still return to root.
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    OrdinaryUserScope(const OrdinaryUserScope&) = delete;
    OrdinaryUserScope& operator=(const OrdinaryUserScope&) = delete;

private:
    const bool wasRoot_;
};

class ArchiveMountTest : public ::testing::Test {
protected:
    // Makes only the parent folder. The mount point itself is left for attach to create, which
    // refuses one that exists.
    void SetUp() override { fs::create_directory(dir / "releases"); }

    std::optional<ArchiveMount> attach(const std::vector<Entry>& entries, Compression compression = Compression::gzip) {
        // Replaces the archive of an earlier call, so a test can attach several in turn.
        writeArchive(archivePath, compression, entries);
        return ArchiveMount::attach(archivePath, mountPoint, unpackedLimit, error);
    }

    // Declared first because the paths below are built from it.
    test::TemporaryDirectory dir;
    // The name says nothing of the compression, and attach is not told either, so it has to
    // recognize gzip and zstd from the contents.
    const fs::path archivePath = dir / "release.tar";
    const fs::path mountPoint = dir / "releases/mount";
    // Starts at the updater's default limit. A test that needs a tighter one sets it before
    // attaching.
    std::uint64_t unpackedLimit = UpdateLimits{}.unpackedBytes;
    std::string error;
};

class ArchiveMountCompressionTest : public ArchiveMountTest, public ::testing::WithParamInterface<Compression> {};

TEST_P(ArchiveMountCompressionTest, ExtractsTheTreeReadOnly) {
    const auto mount = attach(releaseTree(), GetParam());
    ASSERT_TRUE(mount) << error;
    EXPECT_EQ(mount->path(), mountPoint);

    const std::set<fs::path> expected{
        "bin", "bin/tessora", "bin/tessora-again", "bin/here",
        "share", "share/tessora", "share/tessora/readme.txt", "share/tessora/program",
    };
    EXPECT_EQ(treeBelow(mountPoint), expected);
    // Reading through the link shows that "../../bin/tessora" still leads to the program after
    // unpacking.
    EXPECT_EQ(AtomicFile::read(mountPoint / "share/tessora/program"), programBytes());
    // Compares device and inode, so a second copy with the same bytes would not pass for the hard
    // link.
    EXPECT_TRUE(fs::equivalent(mountPoint / "bin/tessora", mountPoint / "bin/tessora-again"));
    EXPECT_EQ(fs::read_symlink(mountPoint / "bin/here"), ".");

    const auto program = fs::status(mountPoint / "bin/tessora").permissions();
    EXPECT_NE(program & fs::perms::owner_exec, fs::perms::none);
    // The archive asked for 04755, and the set-user-id bit must not survive.
    EXPECT_EQ(program & fs::perms::set_uid, fs::perms::none);
    EXPECT_EQ(fs::status(mountPoint / "share/tessora/readme.txt").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    struct stat owner {};
    ASSERT_EQ(::stat((mountPoint / "bin/tessora").c_str(), &owner), 0);
    // New files belong to the effective user, which is therefore the id to compare with.
    EXPECT_EQ(owner.st_uid, ::geteuid());

    // Checked apart from the loop, because the listing leaves out the root folder.
    EXPECT_FALSE(writable(mountPoint));
    for (const auto& path : expected) {
        if (!fs::is_symlink(mountPoint / path)) {
            EXPECT_FALSE(writable(mountPoint / path)) << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Compressions, ArchiveMountCompressionTest,
                         ::testing::Values(Compression::gzip, Compression::zstd),
                         [](const auto& info) { return info.param == Compression::gzip ? "gzip" : "zstd"; });

TEST_F(ArchiveMountTest, DetachRemovesTheReadOnlyTree) {
    // Root could write despite the missing write bits, which would defeat the two write checks.
    // Declared before the mounts, this scope ends after them, so they are also removed as the
    // ordinary user.
    const OrdinaryUserScope ordinaryUser({dir.path(), dir / "releases"});
    auto mount = attach(releaseTree());
    ASSERT_TRUE(mount) << error;
    EXPECT_FALSE(AtomicFile::write(mountPoint / "bin/added", "x"));
    EXPECT_FALSE(AtomicFile::write(mountPoint / "added", "x"));
    mount->detach();
    EXPECT_FALSE(fs::exists(mountPoint));
    EXPECT_TRUE(mount->path().empty());
    // Detaching twice must be harmless: the path is already empty and there is nothing left to
    // remove.
    mount->detach();

    {
        auto attached = attach(releaseTree());
        ASSERT_TRUE(attached) << error;
        const ArchiveMount moved = std::move(*attached);
        // Destroys the object that was moved from. It no longer owns the tree, so the files must
        // survive this and go only when the new owner leaves the scope.
        attached.reset();
        EXPECT_TRUE(fs::exists(moved.path() / "bin/tessora"));
    }
    EXPECT_FALSE(fs::exists(mountPoint));
    EXPECT_EQ(treeBelow(dir.path()), (std::set<fs::path>{"release.tar", "releases"}));
}

TEST_F(ArchiveMountTest, RefusesEntriesThatLeaveTheMountPointWithoutWritingAnything) {
    const std::string outside = "the release archive has an entry outside its folder";
    const std::string linkOutside = "the release archive has a link leading outside its folder";
    const std::string wrongKind = "the release archive has an entry that is no file, folder or link";
    // Links are judged from the folder they sit in: from bin/, the first ".." of "../../outside"
    // reaches the root of the tree and the second leaves it. The entry "bin/../../escaped"
    // likewise goes down one level and up two.
    const struct {
        Entry entry;
        std::string reason;
    } cases[] = {
        {{.name = (dir / "escaped").string(), .data = "x"}, outside},
        {{.name = "../escaped", .data = "x"}, outside},
        {{.name = "bin/../../escaped", .data = "x"}, outside},
        {symbolicLink("bin/passwd", "/etc/passwd"), linkOutside},
        {symbolicLink("bin/outside", "../../outside"), linkOutside},
        {symbolicLink("./bin/./outside", "../../outside"), linkOutside},
        // "here" is the folder itself, so this climbs two levels from bin/, not one.
        {symbolicLink("bin/away", "here/../.."), linkOutside},
        {hardLink("bin/copy", "../escaped"), linkOutside},
        {hardLink("bin/copy", "/etc/passwd"), linkOutside},
        {{.name = "bin/pipe", .type = AE_IFIFO}, wrongKind},
        {{.name = "bin/tty", .type = AE_IFCHR}, wrongKind},
        {{.name = "bin/disk", .type = AE_IFBLK}, wrongKind},
    };
    for (const auto& [entry, reason] : cases) {
        SCOPED_TRACE(entry.name);
        auto entries = releaseTree();
        // The bad entry comes last, after a whole good tree. A check made only while unpacking
        // would have written the earlier entries by then, and the listing below would show them.
        entries.push_back(entry);
        error.clear();

        EXPECT_FALSE(attach(entries));
        // The entry is named just as the archive spells it, "./bin/./outside" included.
        EXPECT_EQ(error, reason + ": " + entry.name);
        EXPECT_EQ(treeBelow(dir.path()), (std::set<fs::path>{"release.tar", "releases"}));
    }
}

// Each entry counts at least a 4 KiB block, so sixteen empty files fill 64 KiB as one file of
// 64 KiB does.
TEST_F(ArchiveMountTest, RefusesAnArchiveThatWouldUnpackPastItsLimitWithoutWritingAnything) {
    unpackedLimit = 64 * 1024;
    const auto emptyFiles = [](int count) {
        std::vector<Entry> entries;
        for (int i = 0; i < count; ++i) entries.push_back({.name = "empty-" + std::to_string(i)});
        return entries;
    };
    const auto file = [](std::size_t size) {
        return std::vector<Entry>{{.name = "tessora", .data = std::string(size, '\0')}};
    };
    // The limit itself still fits. One byte more fails, and so does a seventeenth empty file, as
    // 17 blocks of 4 KiB make 68 KiB.
    const struct {
        const char* label;
        std::vector<Entry> entries;
        bool fits;
    } cases[] = {
        {"a file at the limit", file(64 * 1024), true},
        {"a file past it", file(64 * 1024 + 1), false},
        {"empty files up to the limit", emptyFiles(16), true},
        {"one empty file more", emptyFiles(17), false},
    };
    for (const auto& [label, entries, fits] : cases) {
        SCOPED_TRACE(label);
        error.clear();
        // The mount ends with each round, which frees the mount point for the next case.
        auto mount = attach(entries);
        EXPECT_EQ(mount.has_value(), fits) << error;
        if (fits) continue;
        EXPECT_EQ(error, "the release archive would unpack to more than 64 KiB");
        EXPECT_EQ(treeBelow(dir.path()), (std::set<fs::path>{"release.tar", "releases"}));
    }
}

TEST_F(ArchiveMountTest, FailsOnArchivesThatDoNotReadLeavingNothingBehind) {
    const auto archiveBytes = [this](const std::vector<Entry>& entries) {
        writeArchive(archivePath, Compression::zstd, entries);
        return *AtomicFile::read(archivePath);
    };
    // Held in memory, because the table below builds the archive without entries at the same path.
    const std::string good = archiveBytes(releaseTree());
    // Damage inside the compressed data can decode into other bytes unnoticed (that is the digest's
    // to catch); damage to the start of the first block cannot.
    std::string corrupt = good;
    // Inverting changes each of the 64 bytes for certain, where writing a fixed value could match
    // what was there. The first ten bytes stay as they were.
    for (std::size_t i = 10; i < 74; ++i) corrupt[i] = static_cast<char>(~corrupt[i]);
    const std::string unreadable = "could not read the release archive: ";
    const struct {
        const char* label;
        std::optional<std::string> bytes;
        std::string reason;
    } cases[] = {
        {"missing", std::nullopt, unreadable},
        {"zero bytes", "", unreadable},
        {"not an archive", "#!/bin/sh\necho release\n", unreadable},
        {"truncated", good.substr(0, good.size() / 2), unreadable},
        {"corrupt", corrupt, unreadable},
        {"no entries", archiveBytes({}), "the release archive is empty"},
    };
    for (const auto& [label, bytes, reason] : cases) {
        SCOPED_TRACE(label);
        // Building the table left an archive here, so without this the "missing" case would find
        // one.
        fs::remove(archivePath);
        if (bytes) {
            ASSERT_TRUE(AtomicFile::write(archivePath, *bytes));
        }
        error.clear();

        // Calls attach directly, because the fixture's helper would write a good archive over the
        // damaged one.
        EXPECT_FALSE(ArchiveMount::attach(archivePath, mountPoint, unpackedLimit, error));
        // Only the start is compared, leaving open the detail that follows it.
        EXPECT_TRUE(error.starts_with(reason)) << error;
        EXPECT_FALSE(fs::exists(mountPoint));
    }
}

TEST_F(ArchiveMountTest, LeavesAnExistingMountPointAlone) {
    fs::create_directory(mountPoint);
    ASSERT_TRUE(AtomicFile::write(mountPoint / "earlier", "kept"));

    EXPECT_FALSE(attach(releaseTree()));
    EXPECT_TRUE(error.starts_with("could not make the mount point " + mountPoint.string())) << error;
    // The refusal must not clean up a folder that attach did not make itself.
    EXPECT_EQ(treeBelow(mountPoint), std::set<fs::path>{"earlier"});
}

}  // namespace
}  // namespace tessora
