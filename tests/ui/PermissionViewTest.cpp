#include "ui/BrandHeaderView.h"
#include "ui/PermissionView.h"

#include "platform/sim/SimKeyboardAccess.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/ui/OffscreenApplication.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace tessora {
namespace {

namespace QtEventLoop = test::QtEventLoop;

// The view in an active window of its own, as the settings window shows it.
class PermissionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        access.setAccess(false);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    QPushButton* button(const char* name) { return view.findChild<QPushButton*>(name); }

    SimKeyboardAccess access;
    PermissionView view{access};
};

TEST_F(PermissionViewTest, TryAgainAsksTheSystemByClickOrReturn) {
    ASSERT_NE(button("tryAgain"), nullptr);
    EXPECT_EQ(button("tryAgain")->text(), "Try Again");
    QTest::mouseClick(button("tryAgain"), Qt::LeftButton);
    EXPECT_EQ(access.requests(), 1);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(access.requests(), 2);
    // Return works wherever the focus is, as a window's default action does.
    button("help")->setFocus();
    QTest::keyClick(button("help"), Qt::Key_Enter);
    EXPECT_EQ(access.requests(), 3);
}

TEST_F(PermissionViewTest, ExplainsWhatBlocksTheKeyboard) {
    QStringList texts;
    // text() returns a label's source, so the bold tags stay in the string that is looked for.
    for (const QLabel* label : view.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Keyboard Access Required"));
    EXPECT_TRUE(texts.contains("IF IT STILL FAILS:"));
    EXPECT_TRUE(texts.contains("Close the program that <b>holds the keyboard</b> (a screen locker, a full-screen game "
                               "or a remote desktop), then try again."))
        << texts.join('\n').toStdString();
}

// A copy of what the box showed, taken while it was up, because the box itself may be gone by the
// time it is checked.
struct ShownBox {
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

TEST_F(PermissionViewTest, NeedHelpShowsTheStepsInAModalBox) {
    std::optional<ShownBox> shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = ShownBox{box->windowTitle(), box->text(), box->informativeText(), box->icon(), {}};
        for (const QAbstractButton* each : box->buttons()) shown->buttons << each->text().remove('&');
        box->close();
    });
    poll.start(10);
    QTest::mouseClick(button("help"), Qt::LeftButton);
    ASSERT_TRUE(QtEventLoop::runUntil([&] { return shown.has_value(); }));

    EXPECT_EQ(shown->title, "How to Give Tessora the Keyboard");
    EXPECT_EQ(shown->text, "How to Give Tessora the Keyboard");
    EXPECT_EQ(shown->informativeText,
              "1. Close or unlock the program that holds the keyboard\n"
              "2. Make sure you are in an X11 session, not Wayland\n"
              "3. Click \"Try Again\"\n"
              "4. Restart the app if needed");
    EXPECT_EQ(shown->icon, QMessageBox::Information);
    EXPECT_EQ(shown->buttons, QStringList{"OK"});
    EXPECT_EQ(access.requests(), 0);
}

const QColor paper = QColor::fromRgbF(0.98f, 0.976f, 0.965f);

// Fixes the width and keeps the header's own height. grab() renders the widget without its being
// shown.
QImage painted(BrandHeaderView& header) {
    header.resize(400, header.height());
    return header.grab().toImage();
}

TEST(BrandHeaderViewTest, PaintsDottedPaperWithTheMark) {
    BrandHeaderView header(104, "1.2.3");
    const QImage image = painted(header);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.height(), 104);
    EXPECT_EQ(image.pixelColor(0, 0).rgb(), paper.rgb());
    // A dot's middle, and the closing line, are faint ink on the paper.
    EXPECT_LT(qGray(image.pixel(5, 5)), qGray(paper.rgb()));
    // Row 103 is the last one of a header 104 high.
    EXPECT_LT(qGray(image.pixel(0, 103)), qGray(paper.rgb()));
    // The mark's outlines are dark ink, left of the texts.
    bool inked = false;
    // Looks through the leftmost 90 columns for a grey below 100. The paper's grey is about 249 of
    // 255, so neither the paper nor the faint dots can pass for the outlines.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 90; ++x) inked = inked || qGray(image.pixel(x, y)) < 100;
    }
    EXPECT_TRUE(inked);
}

TEST(BrandHeaderViewTest, ShowsTheNameAndTheVersionOrADash) {
    // An empty version gives the dash alone, without the word "Version".
    const std::pair<QString, QString> cases[] = {{"1.2.3", "Version 1.2.3"}, {"", "—"}};
    for (const auto& [version, shown] : cases) {
        BrandHeaderView header(104, version);
        EXPECT_EQ(header.findChild<QLabel*>("version")->text(), shown);
        EXPECT_EQ(header.findChild<QLabel*>("brandName")->text(), "Tessora");
    }
}

}  // namespace
}  // namespace tessora
