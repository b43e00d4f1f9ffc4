#include "app/ApplicationShell.h"

#include "data/AutoreplaceStore.h"
#include "judgement/LearnedDictionary.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/ui/OffscreenApplication.h"
#include "tests/ui/SimulatedShell.h"
#include "ui/DictionaryWindowController.h"
#include "ui/SettingsWindow.h"
#include "ui/ToastHUD.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace tessora {
namespace {

namespace QtEventLoop = test::QtEventLoop;

// The documentation's pictures are replaced only for a release: a test run on the way
// must not leave the checkout changed.
std::filesystem::path screenshotsFolder() {
    const char* release = std::getenv("TESSORA_RELEASE_SCREENSHOTS");
    return release != nullptr && std::string_view(release) == "1" ? TESSORA_DOCS_SCREENSHOTS_DIR
                                                                   : TESSORA_BUILD_SCREENSHOTS_DIR;
}

// What a user sees, kept with the documentation: each window as it is painted.
class ScreenshotTest : public ::testing::Test, protected test::SimulatedShell {
protected:
    static void save(QWidget& widget, const char* name) {
        QtEventLoop::runFor(0.1);
        const auto file = screenshotsFolder() / name;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(widget.grab().save(QString::fromStdString(file.string()), "PNG")) << file;
    }
};

TEST_F(ScreenshotTest, SettingsWithAndWithoutKeyboardAccess) {
    app.core.autoreplace().add("brb", "be right back", false);
    app.core.autoreplace().add("omw", "on my way", false);
    app.core.learned().learn("tessora", "en");
    launch();
    shell->openSettings();
    save(*shell->settingsWindow(), "settings.png");

    access.setAccess(false);
    app.desktop.time().advance(3.0);
    save(*shell->settingsWindow(), "settings-no-access.png");
}

TEST_F(ScreenshotTest, DictionaryEmptyAndWithWords) {
    DictionaryWindowController dictionary(app.core.learned());
    dictionary.show();
    save(*dictionary.window(), "dictionary-empty.png");

    app.core.learned().learn("tessora", "en");
    app.core.learned().learn("hunspell", "en");
    app.core.learned().setState("ок", DictionaryWordState::neverTouch, "ru");
    app.core.learned().learn("привет", "ru");
    save(*dictionary.window(), "dictionary.png");
}

TEST_F(ScreenshotTest, Toast) {
    ToastHUD toast;
    toast.show("Learned \u201C%1\u201D", "tessora");
    QtEventLoop::runFor(0.3);
    ASSERT_NE(toast.panel(), nullptr);
    save(*toast.panel(), "toast.png");
}

}  // namespace
}  // namespace tessora
