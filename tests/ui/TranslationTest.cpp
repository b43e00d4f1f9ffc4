#include "ui/TranslationLoader.h"

#include "app/TrayIcon.h"
#include "tests/ui/OffscreenApplication.h"
#include "ui/ShortcutText.h"
#include "ui/ToastHUD.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tessora {
namespace {

TEST(TranslationTest, ARussianLocaleGetsTheBuiltInTranslationEverywhere) {
    TranslationLoader translation;
    ASSERT_TRUE(translation.install(QLocale(QLocale::Russian, QLocale::Russia)));

    TrayIcon item;
    item.buildMenu({[] {}, [] {}, [] {}, [] {}});
    EXPECT_EQ(item.menu().actions().front()->text(), "Приостановить Tessora");
    EXPECT_EQ(item.menu().actions().back()->text(), "Выйти из Tessora");
    EXPECT_EQ(combinationText(0, std::nullopt), "Не задано") << "a text outside any class";

    ToastHUD toast;
    toast.show("Learned \u201C%1\u201D", "мир");
    ASSERT_NE(toast.panel(), nullptr);
    EXPECT_EQ(toast.panel()->findChild<QLabel*>("message")->text(), "Выучено «мир»") << "a text of the core";
}

TEST(TranslationTest, OtherLocalesKeepTheEnglishTexts) {
    TranslationLoader translation;
    EXPECT_FALSE(translation.install(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(translation.install(QLocale(QLocale::German, QLocale::Germany)));
    TrayIcon item;
    item.buildMenu({[] {}, [] {}, [] {}, [] {}});
    EXPECT_EQ(item.menu().actions().front()->text(), "Pause Tessora");
}

}  // namespace
}  // namespace tessora
