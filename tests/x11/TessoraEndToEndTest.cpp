// The real `tessora` on a private X server: a stand-in application and a real xterm take
// the keys a typist presses on the server's keyboard.
#include <gtest/gtest.h>

#include "data/AutoreplaceStore.h"
#include "data/PreferenceKeys.h"
#include "judgement/LearnedDictionary.h"
#include "platform/KeyCodes.h"
#include "support/Unicode.h"
#include "support/FilePreferencesStore.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WaitFor.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/DesktopSessionBus.h"
#include "tests/x11/TestTypist.h"
#include "tests/x11/TestWindow.h"
#include "tests/x11/TopLevelWindows.h"
#include "tests/x11/TypingRobot.h"
#include "tests/x11/WriterDocument.h"
#include "platform/xkb/XkbLayout.h"
#include "tests/x11/XvfbServer.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace tessora::test {
namespace {

class TessoraEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string reason;
        server = XvfbServer::start(reason);
        if (!server) FAIL() << reason;
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server);
        ASSERT_TRUE(server->setKeymap("us,ru", "grp:alt_shift_toggle"));
        display = XOpenDisplay(server->display().c_str());
        ASSERT_NE(display, nullptr);
        XkbLockGroup(display, XkbUseCoreKbd, 0);
        XSync(display, False);
        typist = std::make_unique<TestTypist>(server->display());
        bus = DesktopSessionBus::start(desktopEnvironment());
        ASSERT_TRUE(bus) << "dbus-daemon cannot be started";
    }
    void TearDown() override {
        if (HasFailure() && !log.empty()) std::cerr << "tessora's log:\n" << contents(log);
        tessora.reset();
        application.reset();
        bus.reset();
        typist.reset();
        if (display != nullptr) XCloseDisplay(display);
    }

    // What a desktop gives its programs and its session bus alike.
    std::vector<std::string> desktopEnvironment() const {
        return {"DISPLAY=" + server->display(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                "XDG_DATA_HOME=" + (home / "data").string(), "LANG=C.UTF-8"};
    }
    // Every program here is on a session bus that can start fcitx5, as a desktop's can.
    std::vector<std::string> environment() const {
        auto entries = desktopEnvironment();
        entries.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus->address());
        return entries;
    }
    std::string keyboardSetup() const {
        const auto query = home / "setxkbmap-query.txt";
        std::filesystem::remove(query);
        auto setxkbmap = ChildProcess::start({"setxkbmap", "-display", server->display(), "-query"}, {}, {}, query.string());
        if (!setxkbmap || setxkbmap->waitForExit(5) != 0) return "setxkbmap failed";
        return contents(query);
    }
    std::filesystem::path dataFolder() const { return home / "data" / "Tessora"; }

    void excludeApplication(const std::string& windowClass) {
        FilePreferencesStore preferences(home / "config" / "com.tessora.app.json");
        preferences.setStringArray(PreferenceKey::excludedApplicationIDs, {windowClass});
        preferences.waitForPendingWrites();
    }
    void addRule(const std::string& trigger, const std::string& replacement) {
        std::filesystem::create_directories(dataFolder());
        AutoreplaceStore(dataFolder() / AutoreplaceStore::fileName).add(trigger, replacement, false);
    }

    void startApplication(const std::string& windowClass = "Editor") {
        report = home / ("window-" + windowClass + ".txt");
        auto started = ChildProcess::start({TEST_WINDOW_PROGRAM, windowClass, report.string()}, environment());
        ASSERT_TRUE(started);
        application.emplace(std::move(*started));
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(report); }));
    }
    void startTessora() {
        // A log of its own for each start, read from its first line.
        log = home / ("tessora-" + std::to_string(++starts) + ".log");
        auto started = ChildProcess::start({TESSORA_PROGRAM, "--verbose"}, environment(), {}, log.string());
        ASSERT_TRUE(started);
        tessora.emplace(std::move(*started));
        ASSERT_TRUE(waitFor([&] { return contents(log).find("tessora[info] ready\n") != std::string::npos; }, 20)) << contents(log);
        // Another client may hold the keyboard for a moment (xterm starting); tessora takes
        // it once it is free.
        ASSERT_TRUE(waitFor([&] { return contents(log).find("x11: grabbed keyboard") != std::string::npos; }, 20))
            << "the keyboard is grabbed";
    }
    void start() {
        startApplication();
        startTessora();
    }

    // xterm with a readline prompt: each line reaches the file with Return; Alt sends
    // Escape first, as readline's word motions want.
    void startXterm() {
        report = home / "xterm.txt";
        const auto started = home / "xterm-started";
        const std::string loop = "touch " + started.string() + "; while IFS= read -e -r line; do printf '%s\\n' \"$line\" >> " +
                                 report.string() + "; done";
        auto xterm = ChildProcess::start({"xterm", "-u8", "-xrm", "XTerm*metaSendsEscape: true", "-e", "bash", "--norc",
                                          "-c", loop},
                                         environment());
        ASSERT_TRUE(xterm);
        application.emplace(std::move(*xterm));
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(started); }, 10));
        ASSERT_TRUE(waitFor([&] { return (terminal = viewableWindowOfClass("XTerm")) != None; }));
        focusTerminal();
    }
    // A real GTK entry, the toolkit of the Xfce and GNOME editors: its text reaches the
    // report at every change.
    void startGtkEntry() {
        report = home / "gtk-entry.txt";
        const auto script = std::filesystem::path(TESSORA_TEST_SOURCE_DIR) / "wayland" / "text-entry.py";
        auto entries = environment();
        entries.push_back("GDK_BACKEND=x11");
        auto started = ChildProcess::start({"/usr/bin/python3", script.string(), report.string()}, entries);
        ASSERT_TRUE(started);
        application.emplace(std::move(*started));
        Window entry = None;
        ASSERT_TRUE(waitFor([&] { return (entry = viewableWindowOfClass("Text-entry.py")) != None; }, 10));
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(report); }));
        XSetInputFocus(display, entry, RevertToParent, CurrentTime);
        XSync(display, False);
    }

    void focusTerminal() {
        XSetInputFocus(display, terminal, RevertToParent, CurrentTime);
        XSync(display, False);
    }

    std::string text() const { return contents(report); }
    bool shows(const std::string& expected, double seconds = 5) {
        return waitFor([&] { return text() == expected; }, seconds);
    }
    Window viewableWindowOfClass(const std::string& windowClass) const {
        return test::viewableWindowOfClass(display, windowClass);
    }
    unsigned int heldModifiers() const {
        XkbStateRec state;
        XkbGetState(display, XkbUseCoreKbd, &state);
        return state.base_mods;
    }
    // The keys the applications take for down.
    std::vector<int> keysDown() const {
        char keys[32];
        XQueryKeymap(display, keys);
        std::vector<int> down;
        for (int key = 8; key < 256; ++key) {
            if ((keys[key / 8] >> (key % 8)) & 1) down.push_back(key);
        }
        return down;
    }
    bool capsLockIsOn() const {
        XkbStateRec state;
        XkbGetState(display, XkbUseCoreKbd, &state);
        return (state.locked_mods & LockMask) != 0;
    }
    int group() const {
        XkbStateRec state;
        XkbGetState(display, XkbUseCoreKbd, &state);
        return state.locked_group;
    }
    void lockGroup(int group) {
        XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned int>(group));
        XSync(display, False);
    }

    static std::unique_ptr<XvfbServer> server;
    TemporaryDirectory home;
    Display* display = nullptr;
    std::unique_ptr<TestTypist> typist;
    std::unique_ptr<DesktopSessionBus> bus;
    std::optional<ChildProcess> application;
    std::optional<ChildProcess> tessora;
    std::filesystem::path report;
    std::filesystem::path log;
    Window terminal = None;
    int starts = 0;
};

std::unique_ptr<XvfbServer> TessoraEndToEnd::server;

TEST_F(TessoraEndToEnd, WrongLayoutWordsAreFixedAndTheRussianGroupLocked) {
    start();
    typist->typeUsKeys("ghbdtn ");
    ASSERT_TRUE(shows("привет ")) << text();
    typist->typeUsKeys("vbh ");
    EXPECT_TRUE(shows("привет мир ")) << text();
    EXPECT_EQ(group(), 1);
}

// The first key from the typing keyboard has the server send a new keymap, which arrives
// while Shift is held.
// fcitx5 sets the X keyboard to its own idea of it when it starts: a program that only
// asks whether its addon runs must not have the bus start it.
TEST_F(TessoraEndToEnd, StartingNeitherStartsTheInputMethodFrameworkNorChangesTheKeyboard) {
    ASSERT_TRUE(server->setKeymap("us,ru", "grp:alt_shift_toggle,compose:ralt"));
    ASSERT_EQ(bus->canActivate("org.fcitx.Fcitx5"), true) << "the bus cannot start fcitx5: the test would prove nothing";
    const auto setup = keyboardSetup();
    start();
    typist->typeUsKeys("ghbdtn ");
    EXPECT_TRUE(shows("привет ")) << text();
    EXPECT_EQ(bus->hasOwner("org.fcitx.Fcitx5"), false);
    EXPECT_EQ(keyboardSetup(), setup);
    EXPECT_EQ(contents(log).find("this program is its face"), std::string::npos);
}

TEST_F(TessoraEndToEnd, AShiftedFirstKeyKeepsItsCapital) {
    start();
    typist->press(KeyCode::leftShift);
    typist->typeUsKeys("g");
    typist->release(KeyCode::leftShift);
    typist->typeUsKeys("hbdtn ");
    EXPECT_TRUE(shows("Привет ")) << text();
}

TEST_F(TessoraEndToEnd, KeysTypedDuringACorrectionLandAfterItInOrder) {
    start();
    typist->typeUsKeys("ghbdtn vbh ntrcn ");
    EXPECT_TRUE(shows("привет мир текст ")) << text();
}

TEST_F(TessoraEndToEnd, AnAltTapRightAfterACorrectionUndoesIt) {
    start();
    typist->typeUsKeys("ghbdtn ");
    ASSERT_TRUE(shows("привет ")) << text();
    typist->tap(KeyCode::leftAlt);
    EXPECT_TRUE(shows("ghbdtn ")) << text();
    EXPECT_TRUE(waitFor([&] { return group() == 0; }));
    EXPECT_TRUE(waitFor([&] { return heldModifiers() == 0; })) << "Alt is let go";
}

// The user selects a word and copies it, then converts it with an Alt tap: the copy the
// conversion makes leaves the clipboard as it was, and is the selection all the same.
TEST_F(TessoraEndToEnd, ASelectionTheUserCopiedIsConvertedByAnAltTap) {
    ASSERT_NO_FATAL_FAILURE(startGtkEntry());
    startTessora();
    typist->typeUsKeys("ghbdtn");
    ASSERT_TRUE(shows("ghbdtn")) << text();
    for (const std::uint16_t key : {KeyCode::a, KeyCode::c}) {
        typist->press(KeyCode::leftControl);
        typist->tap(key);
        typist->release(KeyCode::leftControl);
    }
    typist->tap(KeyCode::leftAlt);
    EXPECT_TRUE(shows("привет")) << text();
    EXPECT_TRUE(waitFor([&] { return group() == 1; }));
}

TEST_F(TessoraEndToEnd, AutoreplaceExpandsAndANumberSlipIsFixed) {
    addRule("omw", "on my way");
    start();
    typist->typeUsKeys("omw ");
    ASSERT_TRUE(shows("on my way ")) << text();
    lockGroup(1);
    typist->typeUsKeys("5. ");
    EXPECT_TRUE(shows("on my way 5. ")) << text();
}

// A rule file written by hand, or by a release that took such rules: the replacement's
// control characters would reach the application as Backspace and Return keys.
TEST_F(TessoraEndToEnd, AReplacementWithControlCharactersNeverReachesTheApplication) {
    std::filesystem::create_directories(dataFolder());
    std::ofstream(dataFolder() / AutoreplaceStore::fileName)
        << R"([{"id":"0F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5B","trigger":"sig","replacement":"\b\b\b\b\b\b\b\b\bgone\n",)"
           R"("caseSensitive":false,"enabled":true}])";
    start();
    typist->typeUsKeys("hello sig ");
    EXPECT_TRUE(shows("hello sig ")) << text();
    EXPECT_FALSE(waitFor([&] { return text() != "hello sig "; }, 1.5)) << text();
}

// A settings file a hand edit broke and a rules file cut short: the program goes on without
// them and says so in a window, once; the next start has nothing to tell.
TEST_F(TessoraEndToEnd, FilesSetAsideAreToldOnceInAWindow) {
    std::filesystem::create_directories(home / "config");
    std::filesystem::create_directories(dataFolder());
    std::ofstream(home / "config" / "com.tessora.app.json") << R"({"autoSwitchEnabled": false,})";
    std::ofstream(dataFolder() / AutoreplaceStore::fileName) << R"([{"id":)";
    const auto notice = [&] { return test::viewableWindowNamed(display, "Tessora Set a File Aside"); };
    start();
    EXPECT_TRUE(waitFor([&] { return notice() != None; })) << "no window tells of the files set aside";
    typist->typeUsKeys("ghbdtn ");
    EXPECT_TRUE(shows("привет ")) << "the program works meanwhile: " << text();

    tessora.reset();
    ASSERT_TRUE(waitFor([&] { return notice() == None; }));
    startTessora();
    EXPECT_FALSE(waitFor([&] { return notice() != None; }, 2)) << "told a second time";
}

TEST_F(TessoraEndToEnd, AnExcludedApplicationIsLeftAlone) {
    excludeApplication("Editor");
    start();
    typist->typeUsKeys("ghbdtn ");
    EXPECT_FALSE(shows("привет ", 1));
    EXPECT_EQ(text(), "ghbdtn ");
}

TEST_F(TessoraEndToEnd, APasswordPromptHoldingTheKeyboardGetsKeysUntouched) {
    start();
    TestWindow prompt(server->display(), "Prompt");
    ASSERT_TRUE(prompt.grabKeyboard());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the grab reaches tessora as a focus change
    typist->typeUsKeys("ghbdtn ");
    EXPECT_TRUE(waitFor([&] {
        prompt.pump();
        return prompt.text() == "ghbdtn ";
    })) << prompt.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    prompt.pump();
    EXPECT_EQ(prompt.text(), "ghbdtn ") << "nothing was corrected";
    EXPECT_EQ(contents(log).find("ghbdtn"), std::string::npos) << "typed text never reaches the log";
}

TEST_F(TessoraEndToEnd, AfterTessoraIsKilledTheKeyboardTypesNormally) {
    start();
    tessora->signal(SIGKILL);
    tessora->waitForExit(5);
    typist->typeUsKeys("ghbdtn ");
    EXPECT_TRUE(shows("ghbdtn ")) << text();
}

// xterm sends the keys to a shell pipeline; its line reaches the file with Return. The shell
// starting tells that xterm reads its keyboard.
TEST_F(TessoraEndToEnd, AWordInARealXtermIsFixedToo) {
    const auto output = home / "xterm.txt";
    const auto started = home / "xterm-started";
    auto xterm = ChildProcess::start(
        {"xterm", "-u8", "-e", "sh", "-c", "touch " + started.string() + "; cat > " + output.string()}, environment());
    ASSERT_TRUE(xterm);
    Window terminal = None;
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(started); }));
    ASSERT_TRUE(waitFor([&] { return (terminal = viewableWindowOfClass("XTerm")) != None; }));
    XSetInputFocus(display, terminal, RevertToParent, CurrentTime);
    XSync(display, False);
    startTessora();
    typist->typeUsKeys("ghbdtn vbh ");
    typist->tap(KeyCode::enter);
    EXPECT_TRUE(waitFor([&] { return contents(output) == "привет мир \n"; })) << contents(output);
}

// A terminal's password prompt (sudo, ssh) engages no secure input: a line sent from a
// terminal is left as typed.
TEST_F(TessoraEndToEnd, ALineSentFromATerminalIsLeftAsTyped) {
    startXterm();
    startTessora();
    focusTerminal();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    typist->typeUsKeys("ghbdtn");
    typist->tap(KeyCode::enter);
    EXPECT_TRUE(shows("ghbdtn\n")) << text();
    EXPECT_EQ(group(), 0);
}

// Prose as people type it, a sentence at a time, in English and Russian by turns.
struct Sentence {
    const char* text;
    bool russian;
};

const std::vector<Sentence>& prose() {
    static const std::vector<Sentence> sentences{
        {"The train left the station at 7 in the morning.", false},
        {"Мы долго гуляли по городу и устали.", true},
        {"We bought bread, milk and two apples (green ones).", false},
        {"Завтра утром я поеду к бабушке на дачу.", true},
        {"My brother works at a small shop near the river.", false},
        {"Этот фильм мне очень понравился, особенно конец.", true},
        {"She said that the meeting would start at 10:30 today.", false},
        {"В нашем классе учится 25 человек.", true},
        {"Please send me the report by Friday, if you can.", false},
        {"Он купил новый телефон (синего цвета) вчера вечером.", true},
        {"The weather was cold, but the sky stayed clear all day.", false},
        {"Погода сегодня хорошая, можно пойти в парк.", true},
        {"They have lived in this town for 12 years now.", false},
        {"Моя сестра работает врачом в большой больнице.", true},
        {"I think we should take the other road this time.", false},
        {"Пожалуйста, закрой окно, здесь холодно.", true},
        {"Our team won the game 3 to 1 last night.", false},
        {"Они приехали на вокзал в 8 часов.", true},
        {"The book on the table belongs to my sister.", false},
        {"Я читаю интересную книгу о старых городах.", true},
        {"He opened the window and looked at the garden.", false},
        {"Мама приготовила вкусный обед для всей семьи.", true},
        {"We will need about 20 chairs for the party.", false},
        {"Давай встретимся у входа в метро через час.", true},
        {"The children played in the park until dinner.", false},
        {"Наш дом стоит на берегу широкой реки.", true},
        {"Could you call me back after lunch, please?", false},
        {"Учитель объяснил новую тему очень понятно.", true},
        {"This old house has four rooms and a large kitchen.", false},
        {"Летом мы всегда ездим к морю.", true},
    };
    return sentences;
}

// The keymap options of the common layout switches, with the chord the user presses.
struct LayoutSwitch {
    const char* option;
    std::vector<std::uint16_t> chord;
};

const std::vector<LayoutSwitch>& layoutSwitches() {
    static const std::vector<LayoutSwitch> switches{
        {"grp:alt_shift_toggle", {KeyCode::leftAlt, KeyCode::leftShift}},
        {"grp:toggle", {KeyCode::rightAlt}},
        {"grp:caps_toggle", {KeyCode::capsLock}},
        {"grp:win_space_toggle", {KeyCode::leftSuper, KeyCode::space}},
        {"grp:ctrl_shift_toggle", {KeyCode::leftControl, KeyCode::leftShift}},
    };
    return switches;
}

const XkbLayout& usKeys() {
    static const auto layout = XkbLayout::compile("us");
    return *layout;
}

const XkbLayout& russianKeys() {
    static const auto layout = XkbLayout::compile("ru");
    return *layout;
}

// Keys a machine sends (a barcode scanner, a password manager's auto-type) at 1, 5 and 20 ms
// a key while tessora is busy fixing a word: each arrives, in order, on the layout the fix
// switched to, and none of them is fixed. Tessora is kept from running for the first 400 ms
// of the burst, as a busy machine may keep it (a second would have its guardian take it for
// hung), so that the keys pile up behind the word's end. Each pace has a word of its own, as
// typing the word of the last fix again at once objects to the fix.
TEST_F(TessoraEndToEnd, A300KeyBurstDuringACorrectionArrivesWholeAndInOrder) {
    struct BurstCase {
        int msPerKey;
        const char* word;
        const char* fixed;
    };
    const BurstCase cases[] = {{1, "ghbdtn", "привет"}, {5, "vbh", "мир"}, {20, "cdtn", "свет"}};
    const std::vector<std::string> keys = Unicode::graphemes(" ntrcn 1234567890");
    const std::vector<std::string> russian = Unicode::graphemes(" текст 1234567890");
    std::string burst;
    std::string typedInRussian;
    for (std::size_t i = 0; i < 300; ++i) {
        burst += keys[i % keys.size()];
        typedInRussian += russian[i % russian.size()];
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.msPerKey) + " ms a key");
        lockGroup(0);
        startApplication("Burst" + std::to_string(c.msPerKey));
        if (!tessora) startTessora();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the new window reaches tessora as a focus change
        typist->typeUsKeys(c.word);
        TypingRobot robot(*typist, c.msPerKey, c.msPerKey);
        tessora->signal(SIGSTOP);
        const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        bool busy = true;
        for (const char key : burst) {
            if (busy && std::chrono::steady_clock::now() >= busyUntil) {
                tessora->signal(SIGCONT);
                busy = false;
            }
            robot.type(std::string(1, key), usKeys());
        }
        if (busy) tessora->signal(SIGCONT);
        EXPECT_TRUE(shows(c.fixed + typedInRussian, 15)) << text();
        EXPECT_EQ(group(), 1);
    }
}

// The line at 20 ms a key, with Tessora stopped for that long from one of its keys on.
void typeWhileStalled(ChildProcess& tessora, TestTypist& typist, const std::string& line, std::size_t stallAt,
                      double seconds) {
    using Clock = std::chrono::steady_clock;
    TypingRobot robot(typist, 20, 20);
    bool stalled = false;
    Clock::time_point stallEnds;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto now = Clock::now();
        if (i == stallAt) {
            tessora.signal(SIGSTOP);
            stalled = true;
            stallEnds = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        }
        if (stalled && now >= stallEnds) {
            tessora.signal(SIGCONT);
            stalled = false;
        }
        robot.type(line.substr(i, 1), usKeys());
    }
    if (stalled) tessora.signal(SIGCONT);
}

// Tessora stopped while a person types, for less than its guardian waits, for more, and
// for long, as the next key is a letter, a capital (Shift comes first) or a space: every
// key typed meanwhile reaches the application, in order, and none is left down. Each line
// goes on for a while after the stall, as Tessora starts again. The application is
// excluded, so that no word is judged: what Tessora makes of a word it sees only the end
// of, as it starts again, is not what this is about.
TEST_F(TessoraEndToEnd, KeysTypedWhileTessoraStallsArriveWholeAndInOrder) {
    struct Stall {
        double seconds;
        std::size_t atKey;
    };
    const std::string phrase = "Beehive Biter, pyuria seiner; eyeshot colure sordino. ";
    excludeApplication("Editor");
    start();
    std::string expected;
    for (const Stall stall : {Stall{0.9, 5}, Stall{1.5, 8}, Stall{5.0, 7}}) {
        SCOPED_TRACE(std::to_string(stall.seconds) + " s stalled at '" + phrase.substr(stall.atKey, 1) + "'");
        ASSERT_TRUE(waitFor([&] { return typist->keyboardIsHeld(); }, 20)) << "tessora holds the keyboard";
        std::string line;
        while (line.size() < stall.seconds * 50 + 60) line += phrase;
        typeWhileStalled(*tessora, *typist, line, stall.atKey, stall.seconds);
        expected += line;
        EXPECT_TRUE(shows(expected, 10)) << text();
        EXPECT_TRUE(waitFor([&] { return keysDown().empty(); })) << keysDown().size() << " keys left down";
    }
}

// The robot types the prose on the layout of each sentence's language, switching by hand
// where the language changes, with Control+E and Alt+F (harmless in readline: to the end
// of the line and forward a word; on the US layout, where readline takes them) after every
// other English sentence, and a line break after every fifth. What the application should then hold, given whether it shows Control+E (as the
// layout's character of that key) and what it makes of Return.
std::string typeProse(TypingRobot& robot, const LayoutSwitch& layoutSwitch, bool showsControlE,
                      const std::string& lineBreak) {
    std::string expected;
    bool russian = false;
    for (std::size_t i = 0; i < prose().size(); ++i) {
        const Sentence& sentence = prose()[i];
        if (sentence.russian != russian) robot.chord(layoutSwitch.chord);
        russian = sentence.russian;
        const std::string typed = std::string(sentence.text) + " ";
        EXPECT_TRUE(robot.type(typed, russian ? russianKeys() : usKeys())) << typed;
        expected += typed;
        if (i % 4 == 2) {
            robot.chord({KeyCode::leftControl, KeyCode::e});
            robot.chord({KeyCode::leftAlt, KeyCode::f});
            if (showsControlE) expected += russian ? "^у" : "^e";
        }
        if (i % 5 == 4) {
            robot.type("\n", usKeys());
            expected += lineBreak;
        }
    }
    return expected;
}

TEST_F(TessoraEndToEnd, ProseTypedAtAPersonsPaceInBothLayoutsArrivesAsTyped) {
    start();
    TypingRobot robot(*typist, 40, 150);
    const std::string expected = typeProse(robot, layoutSwitches().front(), true, "\r");
    EXPECT_TRUE(shows(expected, 10)) << text();
    EXPECT_EQ(group(), 1) << "the last sentence was Russian";
}

TEST_F(TessoraEndToEnd, ProseTypedInAFastRunIntoAReadlinePromptArrivesAsTyped) {
    startXterm();
    startTessora();
    focusTerminal();  // a slow xterm may take the focus itself once it is up
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    TypingRobot robot(*typist, 5, 20, 7);
    const std::string expected = typeProse(robot, layoutSwitches().front(), false, "\n");
    EXPECT_TRUE(shows(expected, 10)) << text();
}

// A hand switch is the user's, whichever chord it is; the hotkey tap is a lone Alt, which
// converts the last word and switches once, and converts it back when tapped again.
TEST_F(TessoraEndToEnd, EachCommonLayoutSwitchIsLeftToTheUserAndAnAltTapSwitchesOnce) {
    start();
    std::string expected;
    TypingRobot robot(*typist, 40, 80);
    for (const auto& layoutSwitch : layoutSwitches()) {
        SCOPED_TRACE(layoutSwitch.option);
        ASSERT_TRUE(server->setKeymap("us,ru", layoutSwitch.option));
        lockGroup(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // tessora reads the new keymap
        robot.type("hello world", usKeys());
        robot.chord({KeyCode::leftAlt});
        ASSERT_TRUE(shows(expected + "hello цщкдв")) << text();
        EXPECT_TRUE(waitFor([&] { return group() == 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        robot.chord({KeyCode::leftAlt});
        ASSERT_TRUE(shows(expected + "hello world")) << text();
        EXPECT_TRUE(waitFor([&] { return group() == 0; }));
        robot.chord(layoutSwitch.chord);
        EXPECT_TRUE(waitFor([&] { return group() == 1; })) << "the hand switch";
        robot.type(" мир. ", russianKeys());
        expected += "hello world мир. ";
        EXPECT_TRUE(shows(expected)) << text();
        robot.chord(layoutSwitch.chord);
        EXPECT_TRUE(waitFor([&] { return group() == 0; })) << "and back";
        EXPECT_TRUE(shows(expected)) << "no edit answers a hand switch: " << text();
    }
}

struct CapsCase {
    const char* name;
    const char* option;
    bool capsLockAtStart;
    bool pressCapsKey;
    const char* expected;
};

TEST_F(TessoraEndToEnd, RetypedWordsTakeTheCaseOfTheKeyboardsRealState) {
    const CapsCase cases[] = {
        {"Caps Lock on at start", "", true, false, "ПРИВЕТ "},
        {"Caps Lock as Control", "ctrl:nocaps", false, true, "привет "},
        {"Caps Lock as Escape", "caps:escape", false, true, "привет "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server->setKeymap("us,ru", std::string("grp:alt_shift_toggle") + (*c.option ? "," : "") + c.option));
        lockGroup(0);
        if (c.capsLockAtStart) typist->tap(KeyCode::capsLock);
        startApplication("Editor" + std::to_string(&c - cases));
        startTessora();
        if (c.pressCapsKey) typist->tap(KeyCode::capsLock);
        typist->typeUsKeys("ghbdtn ");
        EXPECT_TRUE(shows(c.expected)) << text();
        if (c.capsLockAtStart) typist->tap(KeyCode::capsLock);
        EXPECT_TRUE(waitFor([&] { return !capsLockIsOn(); })) << "the next case starts with the lock off";
        tessora->signal(SIGTERM);
        EXPECT_TRUE(tessora->waitForExit(30)) << "gone before the next one starts";
        tessora.reset();
        application.reset();
    }
}

// A person typing a word in the wrong layout again and again, or taking its fix back, at a
// person's pace.
class ObjectionEndToEnd : public TessoraEndToEnd {
protected:
    void SetUp() override {
        TessoraEndToEnd::SetUp();
        robot.emplace(*typist, 40, 150);
    }

    // The word fixed, the layout switched back by hand, another word, as many times: each
    // time the word is fixed.
    void typeTheWordAgainAndAgain(int rounds) {
        std::string expected = text();
        for (int round = 0; round < rounds; ++round) {
            robot->type("ghbdtn ", usKeys());
            expected += "привет ";
            ASSERT_TRUE(shows(expected)) << text();
            robot->chord({KeyCode::leftAlt, KeyCode::leftShift});
            ASSERT_TRUE(waitFor([&] { return group() == 0; }));
            robot->type("ok ", usKeys());
            expected += "ok ";
            ASSERT_TRUE(shows(expected)) << text();
        }
    }
    // The word fixed, the fix erased (by Backspaces, or at once as a word), the layout
    // switched back by hand, the word typed as it was: it stays.
    void takeBackAFix(bool eraseAsAWord = false) {
        const std::string before = text();
        robot->type("ghbdtn ", usKeys());
        ASSERT_TRUE(shows(before + "привет ")) << text();
        if (eraseAsAWord) {
            robot->chord({KeyCode::leftControl, KeyCode::backspace});
        } else {
            eraseCharacters(Unicode::graphemeCount("привет "));
        }
        robot->chord({KeyCode::leftAlt, KeyCode::leftShift});
        robot->type("ghbdtn ", usKeys());
        ASSERT_TRUE(shows(before + "ghbdtn ")) << text();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(text(), before + "ghbdtn ") << "the word typed again stays";
    }
    void eraseCharacters(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) robot->chord({KeyCode::backspace});
    }
    // What tessora wrote down for good about the word, once it has quit.
    std::optional<DictionaryWordState> pinnedOnQuit(std::string_view word) {
        tessora->signal(SIGTERM);
        EXPECT_TRUE(tessora->waitForExit(30));
        return LearnedDictionary(LearnedDictionary::Collaborators{.storeFile = dataFolder() / LearnedDictionary::fileName})
            .state(word, "en");
    }
    std::optional<TypingRobot> robot;
};

// Typing the same wrong-layout word again, with a hand switch and other words between, is
// going on with the text: each one is fixed, and none is pinned as never to be touched.
TEST_F(ObjectionEndToEnd, AWrongLayoutWordTypedAgainAndAgainIsFixedEachTimeAndNeverPinned) {
    start();
    ASSERT_NO_FATAL_FAILURE(typeTheWordAgainAndAgain(5));
    EXPECT_NE(pinnedOnQuit("ghbdtn"), DictionaryWordState::neverTouch);
}

// Erasing the fix, switching back by hand and typing the word as it was takes the fix back;
// the second time the word is pinned.
TEST_F(ObjectionEndToEnd, ErasingAFixAndTypingTheWordAsItWasTwiceLeavesItAndPinsIt) {
    start();
    ASSERT_NO_FATAL_FAILURE(takeBackAFix());
    ASSERT_NO_FATAL_FAILURE(takeBackAFix());
    EXPECT_EQ(pinnedOnQuit("ghbdtn"), DictionaryWordState::neverTouch);
}

// Erasing in another application takes nothing back, though the focus moved there with no
// click or key of the user's.
TEST_F(ObjectionEndToEnd, ErasingAndRetypingInAnotherApplicationIsNoObjection) {
    start();
    robot->type("ghbdtn ", usKeys());
    ASSERT_TRUE(shows("привет ")) << text();
    const auto notesReport = home / "window-Notes.txt";
    auto notesProgram = ChildProcess::start({TEST_WINDOW_PROGRAM, "Notes", notesReport.string()}, environment());
    ASSERT_TRUE(notesProgram);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(notesReport); }));
    Window notes = None;
    ASSERT_TRUE(waitFor([&] { return (notes = viewableWindowOfClass("Notes")) != None; }));
    XSetInputFocus(display, notes, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // tessora hears of the focus
    eraseCharacters(Unicode::graphemeCount("привет "));
    robot->chord({KeyCode::leftAlt, KeyCode::leftShift});
    robot->type("ghbdtn ", usKeys());
    EXPECT_TRUE(waitFor([&] { return contents(notesReport) == "привет "; })) << contents(notesReport);
    EXPECT_EQ(text(), "привет ") << "the first application's text stays";
}

// The same in a real GTK entry, Control+Backspace erasing as the toolkit has it.
TEST_F(ObjectionEndToEnd, InAGtkEntryOnlyTakingAFixBackCountsAndPins) {
    ASSERT_NO_FATAL_FAILURE(startGtkEntry());
    startTessora();
    ASSERT_NO_FATAL_FAILURE(typeTheWordAgainAndAgain(3));
    ASSERT_NO_FATAL_FAILURE(takeBackAFix());
    ASSERT_NO_FATAL_FAILURE(takeBackAFix(true));
    EXPECT_EQ(pinnedOnQuit("ghbdtn"), DictionaryWordState::neverTouch);
}

// A person types each at the start of a field of its own, on the US layout: an address, a
// scoped name, a path and a spelled word stay as typed (a switch in the middle of one would
// turn the rest of it into Russian letters), while Russian prose on the Latin keys is fixed,
// its full stop with it.
TEST_F(TessoraEndToEnd, TextTypedRightStaysAsTypedWhereverItEnds) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"https://github.com/user/repo ", "https://github.com/user/repo "},
        {"std::vector<int> v;", "std::vector<int> v;"},
        {"http://localhost:8080/ ", "http://localhost:8080/ "},
        {"C:\\Users\\me ", "C:\\Users\\me "},
        {"keg ", "keg "},
        {"Ghbdtn? vbh/ Rfr ltkf& ", "Привет, мир. Как дела? "},
    };
    TypingRobot robot(*typist, 40, 150);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].typed);
        startApplication("Field" + std::to_string(i));
        if (!tessora) startTessora();
        lockGroup(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // tessora hears of the focus
        ASSERT_TRUE(robot.type(cases[i].typed, usKeys()));
        EXPECT_TRUE(shows(cases[i].shown)) << text();
    }
}

// Chromium's text input, typed at from its start as an address bar is; the page logs the
// input's text on the console at every change.
TEST_F(TessoraEndToEnd, AnAddressTypedIntoChromiumStaysAsTyped) {
    const auto page = std::filesystem::path(TESSORA_TEST_SOURCE_DIR) / "x11" / "typed-text.html";
    const auto console = home / "chromium.log";
    auto chromium = ChildProcess::start({"chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                                         "--password-store=basic", "--user-data-dir=" + (home / "chromium").string(),
                                         "--enable-logging=stderr", "file://" + page.string()},
                                        environment(), {}, console.string());
    ASSERT_TRUE(chromium);
    application.emplace(std::move(*chromium));
    const auto fieldText = [&]() -> std::optional<std::string> {
        const std::string logged = contents(console);
        const std::size_t start = logged.rfind("\"text[");
        const std::size_t end = logged.rfind("]text\"");
        if (start == std::string::npos || end == std::string::npos || end < start) return std::nullopt;
        return logged.substr(start + 6, end - start - 6);
    };
    ASSERT_TRUE(waitFor([&] { return fieldText() == ""; }, 30)) << "the page is up";
    Window window = None;
    ASSERT_TRUE(waitFor([&] { return (window = viewableWindowOfClass("Chromium")) != None; }));
    startTessora();
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // tessora hears of the focus
    TypingRobot robot(*typist, 40, 150);
    ASSERT_TRUE(robot.type("https://github.com/user/repo ghbdtn ", usKeys()));
    EXPECT_TRUE(waitFor([&] { return fieldText() == "https://github.com/user/repo привет "; }))
        << fieldText().value_or("nothing logged");
}

// LibreOffice Writer, the application in front, reads keys by rules of its own: a key's
// release and its next press in one millisecond of the server's clock are the key held, and
// it drops them; at a space its autocorrect capitalises the first word of a sentence.
class WriterEndToEnd : public TessoraEndToEnd {
protected:
    void startWriter() {
        std::string reason;
        auto started = WriterDocument::start(environment(), home / "writer", reason);
        ASSERT_TRUE(started) << reason;
        writer.emplace(std::move(*started));
        ASSERT_TRUE(waitFor([&] { return focusedClass() == "libreoffice-writer"; }, 20)) << "Writer has the focus";
    }
    void TearDown() override {
        if (HasFailure() && writer) std::cerr << "the office's log:\n" << contents(writer->log());
        TessoraEndToEnd::TearDown();
        writer.reset();
    }
    std::string documentText() const { return writer->text().value_or("(no answer)"); }
    bool documentShows(const std::string& expected) {
        return waitFor([&] { return documentText() == expected; }, 5);
    }
    std::string focusedClass() const {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        while (focus != None && focus != PointerRoot && focus != DefaultRootWindow(display)) {
            XClassHint hint{nullptr, nullptr};
            if (XGetClassHint(display, focus, &hint) != 0) {
                const std::string found = hint.res_class != nullptr ? hint.res_class : "";
                XFree(hint.res_name);
                XFree(hint.res_class);
                return found;
            }
            Window root = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display, focus, &root, &parent, &children, &count) == 0) return {};
            if (children != nullptr) XFree(children);
            focus = parent;
        }
        return {};
    }

    std::optional<WriterDocument> writer;
};

// Each typed into an empty document as a person types, with the US layout on; the person
// then selects the whole text and erases it. A fix erases the word with a backspace a letter,
// all in one burst.
TEST_F(WriterEndToEnd, WordsFixedInLibreOfficeWriterComeOutWhole) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"ckjdj ", "Слово "},                          // Writer capitalises it at the space
        {"lkbyysq ", "Длинный "},                      // a letter typed twice
        {"Ghbdtn? vbh ", "Привет, мир "},          // the mark the keys type in Russian
        {"Ghbdtn, rfr ltkf ", "Ghbdtn, как дела "},  // within a sentence
        {"ntrcn b ckjdj ", "Текст и слово "},
    };
    ASSERT_NO_FATAL_FAILURE(startWriter());
    startTessora();
    TypingRobot robot(*typist, 40, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        lockGroup(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        robot.type(c.typed, usKeys());
        EXPECT_TRUE(documentShows(c.shown)) << documentText();
        robot.chord({KeyCode::leftControl, KeyCode::a});
        robot.chord({KeyCode::backspace});
        ASSERT_TRUE(documentShows("")) << documentText();
    }
}

TEST_F(WriterEndToEnd, AnAltTapInLibreOfficeWriterTakesTheFixBack) {
    ASSERT_NO_FATAL_FAILURE(startWriter());
    startTessora();
    TypingRobot robot(*typist, 40, 150);
    robot.type("ckjdj ", usKeys());
    ASSERT_TRUE(documentShows("Слово ")) << documentText();
    typist->tap(KeyCode::leftAlt);
    EXPECT_TRUE(documentShows("Ckjdj ")) << "as typed, capitalised by Writer at the space again: " << documentText();
    EXPECT_TRUE(waitFor([&] { return group() == 0; }));
}

}  // namespace
}  // namespace tessora::test
