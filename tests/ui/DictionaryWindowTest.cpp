/*
 * Drives the dictionary's list view, its language names, its drawn symbols and the controller that
 * owns its window. For the view, a test writes JSON to a temporary file, loads a real
 * LearnedDictionary from it and finds the widgets by object names such as "state:en:cat". Clicks
 * go from the view to the dictionary, and the dictionary's changes come back to the view through
 * the event loop. So the dictionary can be checked straight after a click, while the view has to
 * be waited for.
 */
#include "ui/DictionaryGlyph.h"
#include "ui/DictionaryLanguageName.h"
#include "ui/DictionaryView.h"
#include "ui/DictionaryWindowController.h"

#include "judgement/LearnedDictionary.h"
#include "support/AtomicFile.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/ui/OffscreenApplication.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tessora {
namespace {

namespace QtEventLoop = test::QtEventLoop;
using State = DictionaryWordState;

// A dictionary loaded from a learned.json the test writes (the only way to a pinned
// one-letter word), shown in a view on screen, with English as the user's language.
class DictionaryViewTest : public ::testing::Test {
protected:
    // The expected section titles, such as "German", depend on the default locale, so it is pinned
    // here. It belongs to the whole process, which is why TearDown puts the system's locale back
    // for the tests that follow.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // May be called again within one test to start over with other words. The view goes before the
    // dictionary it was given, and the file is written before the dictionary that loads it is
    // made. A failing ASSERT leaves only this helper, not the calling test.
    void open(const std::string& learnedJson = "{}") {
        view.reset();
        dictionary.reset();
        ASSERT_TRUE(AtomicFile::write(folder / "learned.json", learnedJson));
        dictionary.emplace(
            LearnedDictionary::Collaborators{.storeFile = folder / "learned.json", .notifiesUser = false});
        view.emplace(*dictionary);
        view->show();
        // Clicks and positions mean something only once the window is really up, hence the wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*view));
    }

    // Gives null when no widget of that type has the name. Names of word widgets are made of kind,
    // language key and word, as in "remove:ru:кот".
    template <typename Widget = QWidget>
    Widget* find(const std::string& name) const {
        return view->findChild<Widget*>(QString::fromStdString(name));
    }
    QString summary() const { return find<QLabel>("summary")->text(); }
    // Both halves are needed: the empty state has to be showing and the list has to be gone.
    bool showsEmptyState() const { return find("emptyState")->isVisible() && !find("wordList")->isVisible(); }
    // Lets the view catch up with the dictionary's latest publication.
    void untilSummaryReads(const char* text) {
        // The label is read again and again while events are processed. If the text never comes,
        // the failure shows what the label says instead.
        EXPECT_TRUE(QtEventLoop::runUntil([&] { return summary() == QString::fromUtf8(text); }))
            << summary().toStdString();
    }
    void click(const std::string& name) {
        auto* button = find<QAbstractButton>(name);
        // Checked first because a word that is not listed has no button, and mouseClick needs a
        // real widget.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The headers and words as the user sees them, top to bottom, once laid out.
    std::vector<std::string> listedFromTop() const {
        // Headers and words are told from other labels by the prefix of their object names.
        std::vector<QLabel*> labels;
        for (QLabel* label : view->findChildren<QLabel*>()) {
            const QString name = label->objectName();
            if (name.startsWith(u"section:") || name.startsWith(u"word:")) labels.push_back(label);
        }
        // Labels may have different parents, so their own y values cannot be compared; mapping
        // each one's origin into the view puts them on one scale.
        const auto top = [this](QLabel* label) { return label->mapTo(&*view, QPoint()).y(); };
        const auto byTop = [&](QLabel* above, QLabel* below) { return top(above) < top(below); };
        // Labels that are not yet laid out can share one height, which would make the order
        // meaningless. So each round sorts again and the wait ends only when no two neighbours
        // have the same top. With no label or just one there is no such pair, and the wait ends at
        // once.
        EXPECT_TRUE(QtEventLoop::runUntil([&] {
            std::sort(labels.begin(), labels.end(), byTop);
            return std::adjacent_find(labels.begin(), labels.end(), [&](QLabel* above, QLabel* below) {
                       return top(above) == top(below);
                   }) == labels.end();
        }));
        std::vector<std::string> names;
        for (QLabel* label : labels) names.push_back(label->objectName().toStdString());
        return names;
    }

    // The order of these three matters: members are destroyed from the last to the first, so the
    // view goes before its dictionary and the dictionary before the folder holding its file.
    test::TemporaryDirectory folder;
    std::optional<LearnedDictionary> dictionary;
    std::optional<DictionaryView> view;
};

TEST_F(DictionaryViewTest, EmptyDictionaryShowsTheEmptyState) {
    open();
    EXPECT_TRUE(showsEmptyState());
    EXPECT_EQ(summary(), "0 words, 0 protected");
    EXPECT_EQ(find<QLabel>("emptyTitle")->text(), "Your dictionary is empty");
    EXPECT_TRUE(listedFromTop().empty());
}

TEST_F(DictionaryViewTest, SummaryCountsWordsOfAllLanguagesAndThePinnedOnes) {
    // A protected word counts in both numbers: one neverTouch word reads "1 word, 1 protected".
    // The cases also hold the singular apart from the plural, and add up words across languages.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"en":{"cat":"learned"}})", "1 word, 0 protected"},
        {R"({"en":{"cat":"neverTouch"}})", "1 word, 1 protected"},
        {R"({"en":{"cat":"learned","dog":"neverTouch"},"ru":{"кот":"learned"}})", "3 words, 1 protected"},
        {R"({"en":{"cat":"neverTouch"},"ru":{"кот":"neverTouch"}})", "2 words, 2 protected"},
    };
    for (const auto& [learnedJson, expected] : cases) {
        SCOPED_TRACE(learnedJson);
        open(learnedJson);
        EXPECT_FALSE(showsEmptyState());
        EXPECT_EQ(summary(), expected);
    }
}

TEST_F(DictionaryViewTest, SectionsInKeyOrderWithTheirWordsInOrder) {
    // Languages and words are written out of order on purpose: ru comes before en and de, zebra
    // before apple. The sorted result therefore cannot come from the order in the file.
    open(R"({"ru":{"мир":"learned","арбуз":"neverTouch"},"en":{"zebra":"learned","apple":"learned"},)"
         R"("de":{"haus":"learned"}})");
    EXPECT_EQ(listedFromTop(), (std::vector<std::string>{"section:de", "word:de:haus", "section:en", "word:en:apple",
                                                         "word:en:zebra", "section:ru", "word:ru:арбуз",
                                                         "word:ru:мир"}));
    EXPECT_EQ(find<QLabel>("section:de")->text(), "German");
    EXPECT_EQ(find<QLabel>("section:ru")->text(), "Russian");
    EXPECT_EQ(find<QAbstractButton>("state:ru:арбуз")->text(), "Never touch");
    EXPECT_EQ(find<QAbstractButton>("state:ru:мир")->text(), "Learned");
}

TEST_F(DictionaryViewTest, UnknownLanguageKeyHeadsItsSectionInUpperCase) {
    open(R"({"xx":{"blorp":"learned"}})");
    EXPECT_EQ(find<QLabel>("section:xx")->text(), "XX");
}

TEST(DictionaryLanguageNameTest, NamesTheLanguageForTheUser) {
    // A language is named in the user's own tongue only when it is the user's language: ru is
    // "Русский" for a Russian user, but de is "German" for that same user. A key that stands for
    // no known language is put in upper case, whatever the locale.
    const std::tuple<const char*, QLocale, const char*> cases[] = {
        {"en", QLocale(QLocale::English, QLocale::UnitedStates), "English"},
        {"ru", QLocale(QLocale::English, QLocale::UnitedStates), "Russian"},
        {"ru", QLocale(QLocale::Russian, QLocale::Russia), "Русский"},
        {"uk", QLocale(QLocale::Ukrainian, QLocale::Ukraine), "Українська"},
        {"de", QLocale(QLocale::Russian, QLocale::Russia), "German"},
        {"xx", QLocale(QLocale::Russian, QLocale::Russia), "XX"},
        {"zz", QLocale(QLocale::English, QLocale::UnitedStates), "ZZ"},
    };
    for (const auto& [key, userLocale, expected] : cases) {
        EXPECT_EQ(dictionaryLanguageName(QString::fromUtf8(key), userLocale), QString::fromUtf8(expected))
            << key << " for " << userLocale.name().toStdString();
    }
}

TEST_F(DictionaryViewTest, StateButtonFlipsTheWordUnlessTheDictionaryRefuses) {
    open(R"({"en":{"cat":"learned","dog":"neverTouch","a":"neverTouch","i":"learned"}})");
    struct Case {
        const char* word;
        State after;
        const char* label;
        const char* summary;
    };
    // The cases build on one another and must stay in this order. Of the four words, dog and a
    // start out protected, so the count is 2. Pinning cat makes it 3, freeing dog 2 and freeing a
    // 1; the refused click on i leaves it at 1.
    const Case cases[] = {
        {"cat", State::neverTouch, "Never touch", "4 words, 3 protected"},
        {"dog", State::learned, "Learned", "4 words, 2 protected"},
        {"a", State::learned, "Learned", "4 words, 1 protected"},
        {"i", State::learned, "Learned", "4 words, 1 protected"},  // one letter cannot be pinned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        click(std::string("state:en:") + c.word);
        // The dictionary has its new state as soon as the click returns; the summary and the
        // button's text are read only after the view has caught up.
        EXPECT_EQ(dictionary->state(c.word, "en"), c.after);
        untilSummaryReads(c.summary);
        EXPECT_EQ(find<QAbstractButton>(std::string("state:en:") + c.word)->text(), c.label);
    }
}

TEST_F(DictionaryViewTest, StateButtonsExplainWhatAClickDoes) {
    open(R"({"en":{"cat":"learned","dog":"neverTouch"}})");
    EXPECT_EQ(find<QAbstractButton>("state:en:cat")->toolTip(),
              "Treated as a valid word. Click to protect it from auto-switch.");
    EXPECT_EQ(find<QAbstractButton>("state:en:dog")->toolTip(),
              "Auto-switch never rewrites this word. Click to unprotect.");
    EXPECT_EQ(find<QAbstractButton>("remove:en:dog")->toolTip(), "Remove");
}

TEST_F(DictionaryViewTest, RemoveDeletesTheWordAndTheLastOneBringsBackTheEmptyState) {
    open(R"({"en":{"cat":"learned"},"ru":{"кот":"neverTouch"}})");
    click("remove:ru:кот");
    // No state at all means that the word is unknown, which differs from its being merely
    // unprotected.
    EXPECT_EQ(dictionary->state("кот", "ru"), std::nullopt);
    untilSummaryReads("1 word, 0 protected");
    // The Russian header has to disappear together with its last word.
    EXPECT_EQ(listedFromTop(), (std::vector<std::string>{"section:en", "word:en:cat"}));

    click("remove:en:cat");
    untilSummaryReads("0 words, 0 protected");
    EXPECT_TRUE(showsEmptyState());
    EXPECT_TRUE(listedFromTop().empty());
}

TEST_F(DictionaryViewTest, FollowsChangesMadeElsewhere) {
    open();
    // The word goes straight into the dictionary, past the view, which has to learn of it from the
    // dictionary's notice.
    ASSERT_TRUE(dictionary->learn("hello", "en"));
    untilSummaryReads("1 word, 0 protected");
    EXPECT_FALSE(showsEmptyState());
    EXPECT_EQ(listedFromTop(), (std::vector<std::string>{"section:en", "word:en:hello"}));
}

TEST_F(DictionaryViewTest, ClosedViewNoLongerListens) {
    open();
    // Only the view is destroyed; the dictionary lives on and still announces the new word. The
    // short run of the event loop lets a queued notice arrive, and the test passes if nothing then
    // reaches for the destroyed view.
    view.reset();
    EXPECT_TRUE(dictionary->learn("hello", "en"));
    QtEventLoop::runFor(0.05);
}

TEST(DictionaryGlyphTest, DrawsTheSymbolInItsColourOnAClearGround) {
    using Shape = DictionaryGlyph::Shape;
    const QColor orange(255, 149, 0);
    for (const Shape shape : {Shape::book, Shape::checkCircle, Shape::lock}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const QImage image = DictionaryGlyph::icon(shape, orange).pixmap(32, 32).toImage();
        ASSERT_EQ(image.size(), QSize(32, 32));
        // The corner lies outside all three symbols, so it has to be fully transparent.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        bool inColour = false;
        for (int y = 0; y < image.height(); ++y) {
            // One pixel of the exact colour is enough. QColor::rgb() leaves the alpha out, so how
            // opaque the pixel is does not matter here.
            for (int x = 0; x < image.width(); ++x) inColour = inColour || image.pixelColor(x, y).rgb() == orange.rgb();
        }
        EXPECT_TRUE(inColour);
    }
}

class DictionaryWindowControllerTest : public ::testing::Test {
protected:
    // Without a store file the dictionary has no file to load from. It is declared before the
    // controller, which is given a reference to it and so has to be destroyed first.
    LearnedDictionary dictionary{{.storeFile = std::nullopt, .notifiesUser = false}};
    DictionaryWindowController controller{dictionary};
};

TEST_F(DictionaryWindowControllerTest, ShowsOneWindowUntilItIsClosed) {
    EXPECT_EQ(controller.window(), nullptr);
    controller.show();
    // Watches the window, so that the last check can tell a deleted window from one that is only
    // hidden.
    QPointer<QWidget> first = controller.window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->windowTitle(), "Dictionary");
    EXPECT_EQ(first->size(), QSize(380, 460));
    EXPECT_NE(first->findChild<QLabel*>("summary"), nullptr);

    controller.show();
    // A second show() while the window is open must not make another one.
    EXPECT_EQ(controller.window(), first);

    first->close();
    controller.show();
    EXPECT_NE(controller.window(), nullptr);
    EXPECT_NE(controller.window(), first);
    EXPECT_TRUE(controller.window()->isVisible());
    EXPECT_TRUE(first.isNull());
}

}  // namespace
}  // namespace tessora
