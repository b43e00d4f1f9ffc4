/*
 * Runs the whole updater against a local HTTPS feed, a throwaway install in a temporary folder and
 * an event loop that really turns. The usual path is publish(), which serves an archive and
 * returns its manifest, a change to that manifest, offer(), which puts it on the feed, then a
 * check by updater() and a wait in settles(). Schedules and deadlines run on a virtual clock that
 * a test moves by hand, while network traffic takes real time. Outcomes are read from the log, the
 * recorded alerts, the recorded relaunches, the server's request counts and the text of the
 * installed program.
 */
#include "app/TessoraUpdater.h"

#include "support/AtomicFile.h"
#include "support/CaptureLogSink.h"
#include "support/VirtualTime.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/ui/OffscreenApplication.h"
#include "tests/ui/RecordingAlerts.h"
#include "tests/update/TestArchive.h"
#include "tests/updater/LocalFeedServer.h"
#include "tests/updater/LockedFolder.h"
#include "update/ReleaseDigest.h"
#include "update/ReleaseSignature.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using test::HttpAnswer;
using test::LocalFeedServer;
namespace QtEventLoop = test::QtEventLoop;

std::string read(const fs::path& file) { return AtomicFile::read(file).value_or(""); }

// The feed's TLS certificate, made once and trusted by this process alone.
const test::TestCertificate& feedCertificate() {
    // Made on the first call and kept for the whole run. The folder comes first because the
    // certificate is made inside it.
    static const test::TemporaryDirectory folder;
    static const auto certificate = [] {
        auto made = test::TestCertificate::make(folder.path());
        // Trusted as part of making it, and so before any updater connects: the fixture needs the
        // certificate to build its server.
        if (made) made->trustInThisProcess();
        return made;
    }();
    // Thrown on each call without a certificate, so every test that needs one fails with the cause
    // and not with a failed connection later.
    if (!certificate) throw std::runtime_error("no test certificate (is openssl installed?)");
    return *certificate;
}

// An installed 1.4 whose updater reads a feed on a local HTTPS server.
class TessoraUpdaterTest : public ::testing::Test {
protected:
    // The program is a file holding nothing but its version, so reading it back tells which
    // release is installed. The server listens here because settings() needs its port for the
    // feed's address.
    TessoraUpdaterTest() {
        fs::create_directories(folder / "opt/tessora/bin");
        fs::create_directories(folder / "opt/tessora/share/tessora");
        std::ofstream(folder / "opt/tessora/bin/tessora") << "1.4";
        EXPECT_TRUE(server.listen());
    }

    // A fresh copy on each call, so a test can change one field without touching the others or a
    // later updater.
    TessoraUpdater::Settings settings() const {
        return {server.url("/appcast.json"), keys.publicKey, "1.4", install, work, limits};
    }
    // Replaces the updater of an earlier round, which leaves references to that one dangling. The
    // new one is built before the old one is destroyed.
    TessoraUpdater& updater(TessoraUpdater::Settings settings) {
        updater_ = std::make_unique<TessoraUpdater>(
            std::move(settings),
            TessoraUpdater::Collaborators{time, alerts, [this](const fs::path& p) { relaunched.push_back(p); }});
        return *updater_;
    }
    TessoraUpdater& updater() { return updater(settings()); }

    // A release archive on the feed and the manifest that offers it, to be spoilt at will.
    nlohmann::json publish(const std::string& version, const std::vector<test::Entry>& entries) {
        // Serves the archive at once but only returns the manifest; the feed changes when offer()
        // is called. Digest and signature are taken from the very archive that is served, so a
        // manifest left alone passes both checks. Publishing again replaces the archive at the
        // same path.
        const fs::path archive = folder / ("tessora-" + version + ".tar.gz");
        test::writeArchive(archive, test::Compression::gzip, entries);
        server.serve("/tessora.tar.gz", 200, QByteArray::fromStdString(read(archive)));
        return {{"version", version},
                {"dmgURL", server.url("/tessora.tar.gz").toString().toStdString()},
                {"sha256", ReleaseDigest::ofFile(archive).value_or("")},
                {"signature", ReleaseSignature::sign(archive, keys.secretKey).value_or("")},
                {"notes", "Fixes."}};
    }
    void offer(const nlohmann::json& manifest) {
        server.serve("/appcast.json", 200, QByteArray::fromStdString(manifest.dump()));
    }
    bool settles() {
        // Waits in real time while the virtual clock stands still, so the check's own deadline
        // cannot be what ends it. False when the updater is still working after the wait.
        return QtEventLoop::runUntil([this] { return !updater_->isWorking(); }, 20);
    }
    // The same updater checks again, and this time says it is up to date.
    bool aLaterCheckRuns() {
        // Also replaces whatever the test had put on the feed. Clearing the alerts first makes the
        // count of one belong to this check alone.
        offer(upToDate);
        alerts.shown.clear();
        updater_->checkForUpdatesManually();
        return settles() && alerts.shown.size() == 1 && alerts.shown[0].message == "Tessora is up to date";
    }
    // Looks through everything logged since the last clear, so a loop that expects the same line
    // in each round has to clear the log between rounds.
    bool logged(std::string_view line) { return log.sink().contains(line); }
    // A work folder that was never made counts as empty, since some checks end before anything is
    // downloaded.
    bool workFolderIsEmpty() const { return !fs::exists(work) || fs::is_empty(work); }

    // Members are built in this order, and the install and the work folder take their paths from
    // this one.
    test::TemporaryDirectory folder;
    SelfContainedInstall install{folder / "opt/tessora"};
    fs::path work = folder / "cache/update";
    // Small, so that a test reaches them at once.
    UpdateLimits limits{
        .manifestBytes = 64 * 1024, .archiveBytes = 256 * 1024, .unpackedBytes = UpdateLimits::mebibyte};
    LocalFeedServer server{LocalFeedServer::Transport::https, feedCertificate()};
    ReleaseSignature::KeyPair keys = ReleaseSignature::makeKeyPair().value();
    VirtualTime time;
    test::RecordingAlerts alerts;
    std::vector<fs::path> relaunched;
    ScopedLogCapture log;
    // The smallest release that installs: folders come before their files, and the program is
    // executable with "1.5" as its text.
    std::vector<test::Entry> release{test::folder("bin"), {.name = "bin/tessora", .mode = 0755, .data = "1.5"},
                                     test::folder("share"), test::folder("share/tessora"),
                                     {.name = "share/tessora/version", .data = "1.5\n"}};
    // Has every field a manifest needs, or it would be refused as unreadable. Digest and signature
    // can be dummies because a version that is not newer is not downloaded.
    const nlohmann::json upToDate{
        {"version", "1.4"}, {"dmgURL", "https://127.0.0.1/x.tar.gz"}, {"sha256", "00"}, {"signature", "AA=="}};
    // Declared last and so destroyed first, while the fixture its relaunch callback captures is
    // still whole.
    std::unique_ptr<TessoraUpdater> updater_;
};

TEST_F(TessoraUpdaterTest, AManualCheckOfTheSameReleaseSaysUpToDate) {
    // 1.4.0 and 1.4 are the same release, though the log keeps each spelling as it was given.
    offer({{"version", "1.4.0"}, {"dmgURL", "https://127.0.0.1/x.tar.gz"}, {"sha256", "00"}, {"signature", "AA=="}});
    updater().checkForUpdatesManually();
    EXPECT_TRUE(updater_->isWorking());
    ASSERT_TRUE(settles());
    EXPECT_TRUE(logged("updater: up to date (current 1.4, feed 1.4.0)"));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Tessora is up to date");
    EXPECT_EQ(alerts.shown[0].informativeText, "Version 1.4 is the latest.");
}

TEST_F(TessoraUpdaterTest, OnlyANewerVersionIsDownloaded) {
    // Parts compare as numbers, so 1.10 is above 1.4 although it sorts below it as text. 1.4.0
    // equals 1.4, and 1.5b1, a beta of a later version, is already newer.
    const struct {
        const char* feed;
        bool newer;
    } cases[] = {{"1.10", true}, {"1.4.0", false}, {"1.3.9", false}, {"1.5b1", true}};
    for (const auto& c : cases) {
        // Nothing is served at this path, so a download that starts ends in a 404: the request
        // count shows the decision without an install following.
        offer({{"version", c.feed}, {"dmgURL", server.url("/missing.tar.gz").toString().toStdString()},
               {"sha256", "00"}, {"signature", "AA=="}});
        // The server counts across all rounds, so each round compares with the count it began
        // with.
        const int downloadsBefore = server.requestCount("/missing.tar.gz");
        updater().start();
        // Moves the virtual clock to the first automatic check, which is due then and not at
        // start().
        time.advance(TessoraUpdater::firstCheckDelay);
        ASSERT_TRUE(settles()) << c.feed;
        EXPECT_EQ(logged(fmt::format("updater: {} available (running 1.4) — downloading", c.feed)), c.newer) << c.feed;
        EXPECT_EQ(server.requestCount("/missing.tar.gz") > downloadsBefore, c.newer) << c.feed;
        EXPECT_TRUE(alerts.shown.empty()) << "an automatic check says nothing";
        EXPECT_TRUE(workFolderIsEmpty()) << c.feed;
        log.sink().clear();
    }
    EXPECT_TRUE(relaunched.empty());
}

TEST_F(TessoraUpdaterTest, AFeedThatCannotBeReadGivesItsReason) {
    // The two answers with status 200 are unreadable for different reasons, a missing sha256 and a
    // body that is not JSON, yet the status is all the reason given.
    const struct {
        int status;
        const char* body;
        const char* reason;
    } cases[] = {
        {404, "", "HTTP 404"},
        {200, R"({"version": "1.5", "dmgURL": "https://127.0.0.1/x.tar.gz", "signature": "AA=="})", "HTTP 200"},
        {200, "not json", "HTTP 200"},
        {500, "", "HTTP 500"},
    };
    for (const auto& c : cases) {
        alerts.shown.clear();
        server.serve("/appcast.json", c.status, c.body);
        updater().checkForUpdatesManually();
        ASSERT_TRUE(settles()) << c.reason;
        EXPECT_TRUE(logged(fmt::format("updater: manifest fetch failed ({})", c.reason))) << c.reason;
        ASSERT_EQ(alerts.shown.size(), 1u) << c.reason;
        EXPECT_EQ(alerts.shown[0].message, "Could not check for updates");
        EXPECT_EQ(alerts.shown[0].informativeText,
                  QStringLiteral("The update feed is unreachable: %1. If the releases repository is private, its raw "
                                 "files are not publicly readable.")
                      .arg(c.reason));
    }
}

TEST_F(TessoraUpdaterTest, WithoutAnAnswerTheTransportsErrorIsTheReason) {
    auto gone = std::make_unique<LocalFeedServer>(LocalFeedServer::Transport::https, feedCertificate());
    // Listening and then going away yields a port where nobody answers, so the connection is
    // refused at once. The address has to be taken before the reset, while the server still knows
    // its port.
    ASSERT_TRUE(gone->listen());
    const QUrl feed = gone->url("/appcast.json");
    gone.reset();
    auto unreachable = settings();
    unreachable.feed = feed;
    updater(unreachable).checkForUpdatesManually();
    ASSERT_TRUE(settles());
    EXPECT_TRUE(logged("updater: manifest fetch failed (Connection refused)"));
    ASSERT_EQ(alerts.shown.size(), 1u);
}

// Release archives come over HTTPS or from this machine only.
TEST_F(TessoraUpdaterTest, PlainHttpElsewhereIsNeverFetched) {
    auto plain = settings();
    plain.feed = QUrl("http://releases.tessora.app/appcast.json");
    updater(plain).checkForUpdatesManually();
    // Refused on the address alone, before any request is made, so there is nothing to wait for.
    EXPECT_FALSE(updater_->isWorking());
    EXPECT_TRUE(logged("updater: manifest fetch failed (the feed's address is not HTTPS)"));

    auto manifest = publish("1.5", release);
    // The archive, digest and signature are all good, so the address is the only thing left to
    // refuse.
    manifest["dmgURL"] = "http://releases.tessora.app/tessora.tar.gz";
    offer(manifest);
    updater().checkForUpdatesManually();
    ASSERT_TRUE(settles());
    EXPECT_TRUE(logged("updater: release download failed"));
    EXPECT_EQ(server.requestCount("/tessora.tar.gz"), 0);
}

TEST_F(TessoraUpdaterTest, ASignedNewerReleaseIsInstalledAndTheProgramStartedAgain) {
    auto manifest = publish("1.5", release);
    std::string digest = manifest["sha256"];
    // An upper-case digest must match too: hex digits are compared without regard to case.
    std::transform(digest.begin(), digest.end(), digest.begin(), ::toupper);
    manifest["sha256"] = digest;
    offer(manifest);
    updater().checkForUpdatesManually();
    ASSERT_TRUE(QtEventLoop::runUntil([this] { return !relaunched.empty(); }, 20));
    // Exactly one relaunch, of the installed program and not of a copy in the work folder.
    EXPECT_EQ(relaunched, std::vector<fs::path>{install.program()});
    EXPECT_EQ(read(install.program()), "1.5");
    EXPECT_TRUE(logged("updater: 1.5 available (running 1.4) — downloading"));
    EXPECT_TRUE(logged("updater: installed 1.5 — relaunching"));
    EXPECT_TRUE(alerts.shown.empty()) << "an update is never asked about";
    updater_.reset();  // lets the installation's clean-up finish
    EXPECT_TRUE(workFolderIsEmpty());
}

TEST_F(TessoraUpdaterTest, ARefusedReleaseLeavesTheInstallAsItWas) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        std::vector<test::Entry> entries;
        const char* reason;
    };
    // A few KiB of archive that would unpack to twice what is allowed.
    auto bomb = release;
    bomb.push_back({.name = "share/tessora/filler", .data = std::string(2 * UpdateLimits::mebibyte, '\0')});
    // Each case breaks one thing. The signature case signs the installed program with the right
    // key, so a genuine signature of another file must fail. Cases that change only the entries go
    // through publish() and carry a matching digest and signature, which is how they get as far as
    // being unpacked.
    const std::vector<Case> cases{
        {"digest", [](nlohmann::json& m) { m["sha256"] = std::string(64, '0'); }, release,
         "downloaded archive does not match the manifest digest"},
        {"signature", [this](nlohmann::json& m) { m["signature"] = ReleaseSignature::sign(
                                                      folder / "opt/tessora/bin/tessora", keys.secretKey).value(); },
         release, "the downloaded archive does not carry the release key's signature"},
        {"escaping entry", [](nlohmann::json&) {}, {test::folder("bin"), {.name = "../evil", .data = "x"}},
         "could not unpack the release archive"},
        {"no program", [](nlohmann::json&) {}, {test::folder("share")}, "no tessora program inside the release archive"},
        {"unpack bomb", [](nlohmann::json&) {}, bomb,
         "could not unpack the release archive: the release archive would unpack to more than 1 MiB"},
    };
    for (const auto& c : cases) {
        auto manifest = publish("1.5", c.entries);
        c.spoil(manifest);
        offer(manifest);
        updater().checkForUpdatesManually();
        ASSERT_TRUE(settles()) << c.what;
        EXPECT_TRUE(logged(fmt::format("updater: install failed: {}", c.reason))) << c.what;
        EXPECT_EQ(read(install.program()), "1.4") << c.what;
        EXPECT_FALSE(fs::exists(folder / "evil")) << c.what;
        EXPECT_TRUE(workFolderIsEmpty()) << c.what << ": the download and the mount are gone";
    }
    EXPECT_TRUE(relaunched.empty());
}

// However much a server sends, no more than the limit is taken in, and the check ends.
TEST_F(TessoraUpdaterTest, AnEndlessFeedOrArchiveIsCutOffAtItsLimit) {
    const struct {
        const char* path;
        const char* failure;
    } cases[] = {
        {"/appcast.json", "updater: manifest fetch failed (the answer is larger than 64 KiB)"},
        {"/tessora.tar.gz", "updater: release download failed (the answer is larger than 256 KiB)"},
    };
    for (const auto& c : cases) {
        // Puts a good manifest and archive in place first; the next line then replaces just the
        // one under test. With the archive endless, the manifest still leads the updater to it.
        offer(publish("1.5", release));
        server.serve(c.path, {200, "[0,", HttpAnswer::Flow::endless});
        updater().checkForUpdatesManually();
        ASSERT_TRUE(settles()) << c.path;
        EXPECT_TRUE(logged(c.failure)) << c.path;
        EXPECT_EQ(read(install.program()), "1.4") << c.path;
        EXPECT_TRUE(workFolderIsEmpty()) << c.path;
        // The same updater must be usable again, so the aborted transfer may leave no check marked
        // as running.
        EXPECT_TRUE(aLaterCheckRuns()) << c.path;
    }
    EXPECT_TRUE(relaunched.empty());
}

// A byte now and then keeps any transfer from timing out; the check's own deadline ends it.
TEST_F(TessoraUpdaterTest, ADrippingFeedOrArchiveIsGivenUpAtTheDeadline) {
    const struct {
        const char* path;
        const char* failure;
        std::size_t alerts;  // only a failed check of the feed is told; a failed download is logged
    } cases[] = {
        {"/appcast.json", "updater: manifest fetch failed (the update check did not finish within 10 minutes)", 1},
        {"/tessora.tar.gz", "updater: release download failed (the update check did not finish within 10 minutes)", 0},
    };
    for (const auto& c : cases) {
        alerts.shown.clear();
        offer(publish("1.5", release));
        server.serve(c.path, {200, "[0,", HttpAnswer::Flow::drip});
        // Taken before the check, so that a request from an earlier round cannot pass for this
        // one.
        const int requestsBefore = server.requestCount(c.path);
        updater().checkForUpdatesManually();
        // Time may move only after this request has arrived. Moved sooner, the archive's round
        // could reach the deadline while still on the feed and fail with the other message.
        ASSERT_TRUE(QtEventLoop::runUntil([&] { return server.requestCount(c.path) > requestsBefore; })) << c.path;
        EXPECT_TRUE(updater_->isWorking()) << c.path;
        // One deadline covers the check from feed to download; the virtual clock gets there
        // without ten minutes of waiting.
        time.advance(limits.checkSeconds);
        ASSERT_TRUE(settles()) << c.path;
        EXPECT_TRUE(logged(c.failure)) << c.path;
        EXPECT_EQ(alerts.shown.size(), c.alerts) << c.path;
        EXPECT_TRUE(workFolderIsEmpty()) << c.path;
        EXPECT_TRUE(aLaterCheckRuns()) << c.path;
    }
    EXPECT_EQ(read(install.program()), "1.4");
}

// The feed is not signed: one that could send the updater to any host could have it fetch from
// anywhere, the user's own network included.
TEST_F(TessoraUpdaterTest, RedirectsAreFollowedOnlyOnTheirOwnHost) {
    LocalFeedServer elsewhere{LocalFeedServer::Transport::https, feedCertificate()};
    // Another loopback address makes it another host; it has the same trusted certificate, so TLS
    // is not what stops the updater.
    ASSERT_TRUE(elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.2"))));
    const struct {
        const char* path;
        const char* failure;
    } cases[] = {
        {"/appcast.json", "updater: manifest fetch failed (a redirect leads to another host, 127.0.0.2)"},
        {"/tessora.tar.gz", "updater: release download failed (a redirect leads to another host, 127.0.0.2)"},
    };
    for (const auto& c : cases) {
        const auto manifest = publish("1.5", release);
        offer(manifest);
        // The other host offers the same valid release, so a redirect that was followed would end
        // in an install. Only the rule about hosts stands in the way.
        elsewhere.serve("/appcast.json", 200, QByteArray::fromStdString(manifest.dump()));
        elsewhere.serve("/tessora.tar.gz", 200, QByteArray::fromStdString(read(folder / "tessora-1.5.tar.gz")));
        server.serve(c.path, {302, {}, HttpAnswer::Flow::whole, elsewhere.url(c.path).toEncoded()});
        updater().checkForUpdatesManually();
        ASSERT_TRUE(settles()) << c.path;
        EXPECT_TRUE(logged(c.failure)) << c.path;
        // The redirect is refused before the other host is asked for anything.
        EXPECT_EQ(elsewhere.requestCount(c.path), 0) << c.path;
        EXPECT_TRUE(aLaterCheckRuns()) << c.path;
    }
    EXPECT_EQ(read(install.program()), "1.4");

    // The permitted case. publish() serves the archive at /tessora.tar.gz, so the redirect has to
    // be set after it, with the bytes moved to the new path. The relative Location resolves
    // against the server's own address and stays on the same host.
    offer(publish("1.5", release));
    server.serve("/releases/tessora-1.5.tar.gz", 200, QByteArray::fromStdString(read(folder / "tessora-1.5.tar.gz")));
    server.serve("/tessora.tar.gz", {302, {}, HttpAnswer::Flow::whole, "/releases/tessora-1.5.tar.gz"});
    updater().checkForUpdatesManually();
    ASSERT_TRUE(QtEventLoop::runUntil([this] { return !relaunched.empty(); }, 20)) << "a redirect on the same host";
    EXPECT_EQ(read(install.program()), "1.5");
}

// Image-based systems keep home folders under /var/home behind a link; a cache may be on another
// disk.
TEST_F(TessoraUpdaterTest, AWorkFolderReachedThroughALinkStillInstalls) {
    fs::create_directories(folder / "var/home/user");
    // folder/home now leads to folder/var/home, so the path handed to the updater differs from the
    // real one. The part from .cache on does not exist yet.
    fs::create_directory_symlink(folder / "var/home", folder / "home");
    auto linked = settings();
    linked.workFolder = folder / "home/user/.cache/Tessora/update";
    offer(publish("1.5", release));
    updater(linked).checkForUpdatesManually();
    ASSERT_TRUE(QtEventLoop::runUntil([this] { return !relaunched.empty(); }, 20));
    EXPECT_EQ(read(install.program()), "1.5");
    updater_.reset();
    // The folder itself has to remain: is_empty throws for a path that does not exist, unlike the
    // fixture's own helper.
    EXPECT_TRUE(fs::is_empty(linked.workFolder));
}

TEST_F(TessoraUpdaterTest, ACopyThatCannotBeMadeLeavesTheInstallAsItWas) {
    offer(publish("1.5", release));
    // Locks the folder that holds the install, not the install: nothing new can be made beside it.
    // The lock goes at the end of the test body, before the fixture removes its temporary folder.
    const test::LockedFolder locked(install.root().parent_path());
    if (!locked.isLocked()) GTEST_SKIP() << "this file system cannot lock a folder against its owner";
    updater().checkForUpdatesManually();
    ASSERT_TRUE(settles());
    EXPECT_TRUE(logged("updater: install failed: could not copy the new release next to the install"));
    EXPECT_EQ(read(install.program()), "1.4");
    EXPECT_TRUE(workFolderIsEmpty());
    EXPECT_TRUE(relaunched.empty());
}

TEST_F(TessoraUpdaterTest, ASecondCheckWhileTheFirstRunsDoesNothing) {
    offer(upToDate);
    server.holdAnswers(true);
    updater().checkForUpdatesManually();
    // Makes sure the first check is in flight before the second is asked for; the held answer
    // keeps it there.
    ASSERT_TRUE(QtEventLoop::runUntil([this] { return server.requestCount("/appcast.json") == 1; }));
    updater_->checkForUpdatesManually();
    // A request that should not come cannot be waited for, so this allows a stray one time to
    // arrive and be counted.
    QtEventLoop::runFor(0.2);
    server.holdAnswers(false);
    ASSERT_TRUE(settles());
    EXPECT_EQ(server.requestCount("/appcast.json"), 1);
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(TessoraUpdaterTest, AutomaticChecksComeAMinuteAfterTheStartThenEverySixHours) {
    offer(upToDate);
    auto& checker = updater();
    checker.start();
    // A second start must not set up a second schedule, which would show below as extra requests.
    checker.start();
    // Moves the clock, lets a check that came due finish, and returns the total number of requests
    // so far, not those of this step.
    const auto checksAfter = [&](double seconds) {
        time.advance(seconds);
        EXPECT_TRUE(settles());
        return server.requestCount("/appcast.json");
    };
    // Each due time is tried one second early and then on the dot. The steps add up to
    // firstCheckDelay, then to pollPeriod less one second, then to pollPeriod, and last to twice
    // pollPeriod.
    EXPECT_EQ(checksAfter(TessoraUpdater::firstCheckDelay - 1), 0);
    EXPECT_EQ(checksAfter(1), 1);
    // The period counts from the start, not from the first check.
    EXPECT_EQ(checksAfter(TessoraUpdater::pollPeriod - TessoraUpdater::firstCheckDelay - 1), 1);
    EXPECT_EQ(checksAfter(1), 2);
    EXPECT_EQ(checksAfter(TessoraUpdater::pollPeriod), 3);
    updater_.reset();
    // Passes the time of the next check with the updater gone: its timer must have gone with it.
    time.advance(TessoraUpdater::pollPeriod);
    QtEventLoop::runFor(0.2);
    EXPECT_EQ(server.requestCount("/appcast.json"), 3) << "a gone updater is not checked for";
}

TEST_F(TessoraUpdaterTest, CopiesThatAreNotTheirOwnInstallNeverUpdate) {
    // Each case has a single reason not to update: the "d" after the version with a proper
    // install, no install at all, and an install under /usr with a proper version.
    const struct {
        const char* what;
        std::string version;
        std::optional<SelfContainedInstall> install;
    } cases[] = {
        {"development build", "1.4d", SelfContainedInstall(folder / "opt/tessora")},
        {"build tree", "1.4", std::nullopt},
        {"system package", "1.4", SelfContainedInstall("/usr")},
    };
    for (const auto& c : cases) {
        alerts.shown.clear();
        auto copy = settings();
        copy.currentVersion = c.version;
        copy.install = c.install;
        updater(copy).start();
        EXPECT_TRUE(logged("updater: dev/non-installed build — automatic updates off")) << c.what;
        // A check by hand is answered with an alert even here, but must not reach the feed.
        updater_->checkForUpdatesManually();
        ASSERT_EQ(alerts.shown.size(), 1u) << c.what;
        EXPECT_EQ(alerts.shown[0].message, "This copy doesn't self-update");
        // Goes to the moment the first automatic check would run, so the count of 0 shows that
        // none was scheduled.
        time.advance(TessoraUpdater::firstCheckDelay);
        QtEventLoop::runFor(0.1);
        EXPECT_EQ(server.requestCount("/appcast.json"), 0) << c.what;
        // Every round expects the same line, so one left over from the round before would satisfy
        // it.
        log.sink().clear();
    }
}

}  // namespace
}  // namespace tessora
