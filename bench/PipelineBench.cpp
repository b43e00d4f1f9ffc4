#include "testing/DesktopKeyboard.h"
#include "pipeline/EventMonitor.h"

#include <benchmark/benchmark.h>

namespace tessora {
namespace {

class NeverTrigger : public ShortcutTrigger {
public:
    bool handleFlagsChanged(std::uint64_t) override { return false; }
    bool handleKeyDown(std::int64_t, std::uint64_t) override { return false; }
    void noteOtherInput() override {}
};

// Keeps the callback the monitor gives its tap, so that events go straight into it.
class DirectTapService : public EventTapService {
public:
    class Tap : public EventTap {
    public:
        void setEnabled(bool enabled) override { enabled_ = enabled; }
        bool isEnabled() const override { return enabled_; }
        void invalidate() override {}

    private:
        bool enabled_ = false;
    };
    std::unique_ptr<EventTap> createTap(std::uint64_t, Callback callback) override {
        this->callback = std::move(callback);
        return std::make_unique<Tap>();
    }
    Callback callback;
};

struct MonitorOnDesktop {
    MonitorOnDesktop() {
        monitor.start();
        auto capture = desktop.tapService().createTap(std::uint64_t{1} << static_cast<int>(EventType::keyDown),
                                                      [this](KeyboardEvent& event) {
                                                          keyDowns.push_back(event);
                                                          return TapVerdict::pass;
                                                      });
        capture->setEnabled(true);
        desktop.typeText("ghbdtn ");
    }

    SimDesktop desktop;
    DesktopKeyboard keyboard{desktop};
    DirectTapService taps;
    EventMonitor monitor{{taps, desktop.poster(), desktop.time(), keyboard.resolver,
                          [] { return std::make_unique<NeverTrigger>(); }}};
    std::vector<KeyboardEvent> keyDowns;
};

// A person's keys come this far apart, and each key-down here comes later than the last.
constexpr std::uint64_t personsPace = 100'000'000;

// A key-down of ordinary typing: trigger, word buffer, boundary detection.
void KeyDownThroughMonitor(benchmark::State& state) {
    MonitorOnDesktop setup;
    std::size_t next = 0;
    std::uint64_t now = setup.keyDowns.back().timestamp;
    for (auto _ : state) {
        KeyboardEvent event = setup.keyDowns[next];
        next = (next + 1) % setup.keyDowns.size();
        event.timestamp = now += personsPace;
        benchmark::DoNotOptimize(setup.taps.callback(event));
    }
}
BENCHMARK(KeyDownThroughMonitor);

// A key-down while an edit is in flight: copied into the hold and dropped. Each round
// fills the hold, short of letting it through, behind an edit that never finishes; the
// watchdog empties it between rounds, untimed.
void HeldKeyDown(benchmark::State& state) {
    MonitorOnDesktop setup;
    const std::size_t held = InputHold::capacity - 1;
    KeyboardEvent event = setup.keyDowns.front();
    for (auto _ : state) {
        state.PauseTiming();
        setup.desktop.time().advance(InputHold::watchdogDelay);
        setup.desktop.field().setText("");
        setup.monitor.runEdit(WordEdit{[](std::function<void()>) {}});
        state.ResumeTiming();
        for (std::size_t i = 0; i < held; ++i) {
            KeyboardEvent copy = event;
            copy.timestamp = event.timestamp += personsPace;
            benchmark::DoNotOptimize(setup.taps.callback(copy));
        }
    }
    state.SetItemsProcessed(state.iterations() * held);
}
BENCHMARK(HeldKeyDown);

}  // namespace
}  // namespace tessora

BENCHMARK_MAIN();
