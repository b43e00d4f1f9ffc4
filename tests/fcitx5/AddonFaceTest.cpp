// The program as the face of the addon in a real fcitx5 daemon: it finds the addon on the
// session bus, pauses it, has it take in settings written to the shared files, shows the
// layout it switched to and the toast of a word it learned.
#include "app/AddonLink.h"
#include "data/PreferenceKeys.h"
#include "support/FilePreferencesStore.h"
#include "tests/fcitx5/DBusTextField.h"
#include "tests/fcitx5/FcitxDaemon.h"

#include <fcitx-utils/keysym.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tessora::test {
namespace {

constexpr std::uint32_t altCode = 64;

class AddonFace : public ::testing::Test {
protected:
    // The program's own session bus is the daemon's: it must be so before Qt first opens it.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "fcitx5_face_tests";
        static char* argv[] = {name, nullptr};
        daemon_ = FcitxDaemon::start().release();
        if (daemon_) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", daemon_->busAddress().c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", daemon_->runtimeFolder().c_str(), 1);
        }
        if (!QCoreApplication::instance()) application_ = new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete daemon_;
        daemon_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(daemon_, nullptr) << "fcitx5 with the addon did not start";
        link_ = AddonLink::find();
        ASSERT_NE(link_, nullptr) << daemon_->log();
        field_ = DBusTextField::open(daemon_->busAddress(), "editor");
        ASSERT_NE(field_, nullptr);
        ASSERT_TRUE(field_->useInputMethod("keyboard-us"));
    }
    void TearDown() override {
        if (link_) link_->setPaused(false);
        if (HasFailure() && daemon_) std::cerr << daemon_->log();
    }

    // What the settings window does: the program's store writes the shared file, then the
    // addon is told.
    void writeSetting(bool autoSwitch) {
        FilePreferencesStore preferences(daemon_->preferencesFile());
        preferences.setBool(PreferenceKey::autoSwitchEnabled, autoSwitch);
        preferences.waitForPendingWrites();
        link_->reloadSettings();
        field_->settle(0.3);
    }

    static inline QCoreApplication* application_ = nullptr;
    static inline FcitxDaemon* daemon_ = nullptr;
    std::unique_ptr<AddonLink> link_;
    std::unique_ptr<DBusTextField> field_;
};

TEST_F(AddonFace, PausingLeavesWordsAsTypedUntilResumed) {
    QSignalSpy heard(link_.get(), &AddonLink::pausedChanged);
    link_->setPaused(true);
    EXPECT_TRUE(link_->paused());
    field_->type("ghbdtn ");
    EXPECT_EQ(field_->text(), "ghbdtn ");
    ASSERT_TRUE(field_->waitUntil([&] { return !heard.isEmpty(); }, 2));
    EXPECT_EQ(heard.takeFirst().at(0).toBool(), true);

    link_->setPaused(false);
    field_->type("ghbdtn ");
    EXPECT_EQ(field_->text(), "ghbdtn привет ");
}

// Each test fixes words of its own: a word typed again soon after its fix was undone or
// left alone is the user's to keep.
TEST_F(AddonFace, ASettingWrittenByTheProgramHoldsInTheAddonOnceItIsTold) {
    writeSetting(false);
    field_->type("vjkjrj ");
    EXPECT_EQ(field_->text(), "vjkjrj ");
    writeSetting(true);
    // In a field of its own: a fix also mends the word left alone just before it.
    const auto nextField = DBusTextField::open(daemon_->busAddress(), "editor");
    ASSERT_NE(nextField, nullptr);
    nextField->type("vbh ");
    EXPECT_EQ(nextField->text(), "мир ");
}

TEST_F(AddonFace, TheLayoutTheAddonSwitchedToReachesTheTray) {
    field_->type("ckjdj ");
    ASSERT_EQ(field_->text(), "слово ");
    EXPECT_TRUE(field_->waitUntil([&] { return link_->layout() == "xkb:ru"; }, 2)) << link_->layout().toStdString();
}

TEST_F(AddonFace, AWordLearnedByAManualConversionIsToastedToTheProgram) {
    QSignalSpy toasts(link_.get(), &AddonLink::toast);
    field_->type("ntccjhf");
    field_->tap(FcitxKey_Alt_L, altCode);
    ASSERT_EQ(field_->text(), "тессора");
    ASSERT_TRUE(field_->waitUntil([&] { return !toasts.isEmpty(); }, 2));
    EXPECT_EQ(toasts.first().at(1).toString(), QStringLiteral("тессора"));
}

TEST_F(AddonFace, ToastsStillReachTheProgramOnceTheFrameworkRestarted) {
    ASSERT_TRUE(daemon_->restart());
    field_ = DBusTextField::open(daemon_->busAddress(), "editor");
    ASSERT_NE(field_, nullptr);
    ASSERT_TRUE(field_->useInputMethod("keyboard-us"));
    QSignalSpy toasts(link_.get(), &AddonLink::toast);
    field_->type("xfcnm");
    field_->tap(FcitxKey_Alt_L, altCode);
    ASSERT_EQ(field_->text(), "часть");
    ASSERT_TRUE(field_->waitUntil([&] { return !toasts.isEmpty(); }, 2));
    EXPECT_EQ(toasts.first().at(1).toString(), QStringLiteral("часть"));
}

// Toasts carry the words the user typed: another program of the session that asks for them
// is refused, and the program that attached keeps them.
TEST_F(AddonFace, AStrangerCannotTakeTheToasts) {
    auto stranger = QDBusConnection::connectToBus(QString::fromStdString(daemon_->busAddress()), QStringLiteral("stranger"));
    ASSERT_TRUE(stranger.isConnected());
    for (const QString& key : {QString(), QStringLiteral("0123456789abcdef")}) {
        auto attach = QDBusMessage::createMethodCall(AddonLink::serviceName(), AddonLink::objectPath(),
                                                     AddonLink::interfaceName(), QStringLiteral("Attach"));
        attach.setArguments({key});
        const auto answer = stranger.call(attach, QDBus::Block, 2000);
        EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(answer.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    }
    QSignalSpy toasts(link_.get(), &AddonLink::toast);
    field_->type("rkfdbi");
    field_->tap(FcitxKey_Alt_L, altCode);
    ASSERT_EQ(field_->text(), "клавиш");
    EXPECT_TRUE(field_->waitUntil([&] { return !toasts.isEmpty(); }, 2));
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
}

// The addon may be the first to read a damaged file (fcitx5 starts before the tray at
// login): the program that attached is the one to tell the user.
TEST_F(AddonFace, AFileTheAddonSetAsideIsToldToTheProgram) {
    QSignalSpy notices(link_.get(), &AddonLink::fileNotice);
    const auto rules = daemon_->preferencesFile().parent_path().parent_path() / "data" / "Tessora" / "autoreplace.json";
    std::filesystem::create_directories(rules.parent_path());
    std::ofstream(rules) << "[{\"trigger\": ";
    link_->reloadSettings();
    ASSERT_TRUE(field_->waitUntil([&] { return !notices.isEmpty(); }, 3)) << daemon_->log();
    const auto notice = notices.first().at(0).value<StoreFileNotice>();
    EXPECT_EQ(notice.kind, StoreFileNotice::Kind::setAside);
    EXPECT_EQ(notice.file, rules);
    EXPECT_TRUE(std::filesystem::exists(notice.copy)) << notice.copy;
}

}  // namespace
}  // namespace tessora::test
