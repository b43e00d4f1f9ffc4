// What the running `tessora` adds on a private X server: the time from a key pressed on
// the server's keyboard to its arrival in the focused window, with and without tessora
// between, and the time from the space after a wrong-layout word to the corrected word
// in the window. Needs Xvfb and the built `tessora`.
#include "LatencyReport.h"
#include "testing/TypingWorkload.h"
#include "platform/KeyCodes.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/TestTypist.h"
#include "tests/x11/TestWindow.h"
#include "tests/x11/XvfbServer.h"

#include <X11/XKBlib.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace tessora::test {
namespace {

using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& condition, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// One private server, a window that has the focus, a typist, and optionally tessora.
class Desk {
public:
    explicit Desk(bool withTessora) {
        std::string reason;
        server_ = XvfbServer::start(reason);
        if (!server_) return;
        window_ = std::make_unique<TestWindow>(server_->display(), "Editor");
        window_->focus();
        typist_ = std::make_unique<TestTypist>(server_->display());
        if (withTessora) startTessora();
    }
    bool ready() const { return server_ && ready_; }
    const std::string& display() const { return server_->display(); }
    TestWindow& window() { return *window_; }
    TestTypist& typist() { return *typist_; }

    // Seconds from the key's press on the keyboard to its arrival in the window.
    std::optional<double> keyLatency(std::uint16_t keyCode) {
        window_->pump();
        const std::size_t before = window_->keyLog().size();
        const auto pressed = Clock::now();
        typist_->press(keyCode);
        const bool arrived = waitFor(
            [&] {
                window_->pump();
                return window_->keyLog().size() > before;
            },
            2);
        const auto latency = std::chrono::duration<double>(Clock::now() - pressed).count();
        typist_->release(keyCode);
        waitFor(
            [&] {
                window_->pump();
                return window_->keyLog().size() > before + 1;
            },
            2);
        return arrived ? std::optional(latency) : std::nullopt;
    }

private:
    void startTessora() {
        const std::string log = (home_ / "tessora.log").string();
        auto started = ChildProcess::start({TESSORA_PROGRAM},
                                           {"DISPLAY=" + server_->display(), "XDG_CONFIG_HOME=" + (home_ / "c").string(),
                                            "XDG_DATA_HOME=" + (home_ / "d").string()},
                                           {}, log);
        if (started) tessora_.emplace(std::move(*started));
        ready_ = tessora_ && waitFor(
                                 [&] {
                                     std::ifstream in(log);
                                     std::stringstream text;
                                     text << in.rdbuf();
                                     return text.str().find("tessora[info] ready\n") != std::string::npos;
                                 },
                                 20) &&
                 waitFor([&] { return typist_->keyboardIsHeld(); }, 5);
    }

    TemporaryDirectory home_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<TestWindow> window_;
    std::unique_ptr<TestTypist> typist_;
    std::optional<ChildProcess> tessora_;
    bool ready_ = true;
};

// Two letter keys by turns, 400 presses, each let go before the next: a key pressed again
// at once after its own release waits for the server's clock (X11SameKeySpacing).
void KeyToWindow(benchmark::State& state) {
    Desk desk(state.range(0) != 0);
    if (!desk.ready()) {
        state.SkipWithError("no Xvfb or no tessora");
        return;
    }
    std::vector<double> latencies;
    for (auto _ : state) {
        for (int i = 0; i < 400; ++i) {
            if (const auto latency = desk.keyLatency(i % 2 == 0 ? KeyCode::f : KeyCode::s)) latencies.push_back(*latency);
        }
    }
    reportLatency(state, latencies, 0.95);
}
BENCHMARK(KeyToWindow)->ArgName("tessora")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Thirty different Russian words typed on the US layout's keys: from the space after each
// to the corrected word in the window. A word typed again right after its correction would
// count as the user's objection, hence different words.
std::vector<WorkloadWord> russianWords(std::size_t count) {
    TypingWorkload workload(7);
    std::vector<WorkloadWord> words;
    std::set<std::string> seen;
    while (words.size() < count) {
        WorkloadWord word = workload.next();
        const bool cyrillic = static_cast<unsigned char>(word.shown.front()) >= 0xD0;
        if (cyrillic && seen.insert(word.shown).second) words.push_back(std::move(word));
    }
    return words;
}

void CorrectionToWindow(benchmark::State& state) {
    Desk desk(true);
    if (!desk.ready()) {
        state.SkipWithError("no Xvfb or no tessora");
        return;
    }
    Display* display = XOpenDisplay(desk.display().c_str());
    std::vector<double> durations;
    for (auto _ : state) {
        for (const WorkloadWord& word : russianWords(30)) {
            XkbLockGroup(display, XkbUseCoreKbd, 0);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            desk.window().pump();
            const std::size_t before = desk.window().text().size();
            // At a person's pace: a burst of keys is a machine's, which the program leaves as typed.
            for (std::size_t i = 0; i + 1 < word.keys.size(); ++i) {
                desk.typist().tap(word.keys[i].keyCode);
                std::this_thread::sleep_for(std::chrono::milliseconds(70));
            }
            waitFor(
                [&] {
                    desk.window().pump();
                    return desk.window().text().size() >= before + word.keys.size() - 1;
                },
                2);
            const auto space = Clock::now();
            desk.typist().tap(word.keys.back().keyCode);
            const bool corrected = waitFor(
                [&] {
                    desk.window().pump();
                    return desk.window().text().ends_with(word.shown);
                },
                3);
            if (corrected) durations.push_back(std::chrono::duration<double>(Clock::now() - space).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the edit's own tail settles
            desk.typist().tap(KeyCode::enter);
        }
    }
    if (display != nullptr) XCloseDisplay(display);
    reportLatency(state, durations, 0.95);
}
BENCHMARK(CorrectionToWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessora::test

BENCHMARK_MAIN();
