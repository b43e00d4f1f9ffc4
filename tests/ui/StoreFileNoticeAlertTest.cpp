#include "ui/StoreFileNoticeAlert.h"

#include "support/AtomicFile.h"
#include "support/CaptureLogSink.h"
#include "support/StoreFile.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/ui/OffscreenApplication.h"
#include "ui/TranslationLoader.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace tessora {
namespace {

namespace fs = std::filesystem;
namespace QtEventLoop = test::QtEventLoop;
using nlohmann::json;

// Files of the user's stores in a folder of their own, read as the stores read them.
class StoreFileNoticeAlertTest : public ::testing::Test {
protected:
    fs::path damaged(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        EXPECT_TRUE(AtomicFile::write(file, bytes));
        StoreFile(file, description(name), {.maximumBytes = 1 << 20, .maximumDepth = 32}).load(json::value_t::object);
        return file;
    }
    static std::string description(const std::string& name) {
        return name == "learned.json" ? "learned words" : "preferences";
    }
    // The copy beside the file, by the label of its name.
    std::optional<fs::path> copyOf(const std::string& name, const std::string& label) const {
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with(name + "." + label + "-")) return entry.path();
        }
        return std::nullopt;
    }
    QString shown() const { return alert->box() ? alert->box()->text() : QString(); }
    bool boxShown() { return QtEventLoop::runUntil([&] { return alert->box() && alert->box()->isVisible(); }); }

    test::TemporaryDirectory folder;
    ScopedLogCapture log;
    std::optional<StoreFileNoticeAlert> alert;
};

TEST_F(StoreFileNoticeAlertTest, AFileSetAsideBeforeTheInterfaceIsToldWithWhereTheCopyIs) {
    const fs::path file = damaged("com.tessora.app.json", "{\"autoSwitchEnabled\": fals}");
    const auto copy = copyOf("com.tessora.app.json", "damaged");
    ASSERT_TRUE(copy);

    alert.emplace();
    ASSERT_TRUE(boxShown());
    EXPECT_FALSE(alert->box()->isModal()) << "typing goes on while it is open";
    EXPECT_TRUE(shown().contains(QString::fromStdString(file.string()))) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QString::fromStdString(copy->string()))) << shown().toStdString();
    EXPECT_TRUE(shown().contains("preferences"));

    // Read with a byte replaced, while the box is open: told in the same box.
    const fs::path learned = damaged("learned.json", "{\"en\": {\"caf\xE9\": \"learned\"}}");
    const auto original = copyOf("learned.json", "original");
    ASSERT_TRUE(original);
    ASSERT_TRUE(QtEventLoop::runUntil([&] { return shown().contains(QString::fromStdString(original->string())); }))
        << shown().toStdString();
    EXPECT_TRUE(shown().contains(QString::fromStdString(copy->string()))) << "the first is still there";
    EXPECT_TRUE(shown().contains("learned words"));

    alert->box()->close();
    QtEventLoop::runFor(0.1);
    EXPECT_FALSE(alert->box() && alert->box()->isVisible()) << "each file is told once";

    damaged("com.tessora.app.json", "7");
    ASSERT_TRUE(boxShown()) << "a file set aside later opens a box of its own";
    EXPECT_FALSE(shown().contains(QString::fromStdString(original->string()))) << shown().toStdString();
}

// A store reads its file again on a thread of its own (the program beside the addon).
TEST_F(StoreFileNoticeAlertTest, AFileSetAsideOnAnotherThreadIsToldOnTheInterfacesThread) {
    alert.emplace();
    QtEventLoop::runFor(0.05);
    ASSERT_EQ(alert->box(), nullptr) << "nothing to tell";
    std::thread([&] { damaged("com.tessora.app.json", "[]"); }).join();
    ASSERT_TRUE(boxShown());
    const auto copy = copyOf("com.tessora.app.json", "damaged");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(shown().contains(QString::fromStdString(copy->string())));
}

TEST_F(StoreFileNoticeAlertTest, EachKindOfNoticeReadsInRussian) {
    TranslationLoader translation;
    ASSERT_TRUE(translation.install(QLocale(QLocale::Russian, QLocale::Russia)));
    const std::pair<StoreFileNotice, QString> notices[] = {
        {{StoreFileNotice::Kind::setAside, "preferences", "/h/a.json", "/h/a.json.damaged-1"},
         "Tessora не смогла прочитать файл (настройки) /h/a.json, поэтому переместила его в /h/a.json.damaged-1"},
        {{StoreFileNotice::Kind::repaired, "learned words", "/h/l.json", "/h/l.json.original-1"},
         "В файле Tessora (выученные слова) /h/l.json"},
        {{StoreFileNotice::Kind::stuck, "autoreplace rules", "/h/r.json", {}},
         "Tessora не смогла ни прочитать файл (правила автозамены) /h/r.json"},
    };
    for (const auto& [notice, expected] : notices) {
        EXPECT_TRUE(StoreFileNoticeAlert::text(notice).startsWith(expected)) << StoreFileNoticeAlert::text(notice).toStdString();
    }
}

}  // namespace
}  // namespace tessora
