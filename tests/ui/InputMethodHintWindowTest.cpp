#include "ui/InputMethodHintWindow.h"

#include "tests/ui/OffscreenApplication.h"

#include <QLabel>

#include <algorithm>

#include <gtest/gtest.h>

namespace tessora {
namespace {

bool windowSays(const InputMethodHintWindow& window, const QString& words) {
    const auto labels = window.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) { return label->text().contains(words); });
}

TEST(InputMethodHintWindow, ShowsTheStepsOfTheDesktopAtHand) {
    const struct {
        const char* desktop;
        const char* step;
    } cases[] = {
        {"KDE", "Virtual Keyboard"},
        {"ubuntu:GNOME", "im-config -n fcitx5"},
        {"sway", "exec fcitx5 -d --replace"},
        {"XFCE", "im-config -n fcitx5"},
        {"", "im-config -n fcitx5"},
    };
    for (const auto& testCase : cases) {
        const InputMethodHintWindow window(QString::fromUtf8(testCase.desktop));
        EXPECT_TRUE(windowSays(window, QString::fromUtf8(testCase.step))) << testCase.desktop;
        EXPECT_TRUE(windowSays(window, QStringLiteral("Keyboard - Russian"))) << testCase.desktop;
    }
}

}  // namespace
}  // namespace tessora
