// What the addon adds inside a real fcitx5 daemon on a private session bus, seen from a
// text field that speaks D-Bus to it: the time from a letter key's press to its answer in
// the field, with and without the addon loaded, and the time from the space after a
// wrong-layout word to the corrected word in the field. Needs fcitx5 and dbus-daemon.
#include "LatencyReport.h"
#include "platform/xkb/XkbLayout.h"
#include "testing/TypingWorkload.h"
#include "tests/fcitx5/DBusTextField.h"
#include "tests/fcitx5/FcitxDaemon.h"

#include <benchmark/benchmark.h>
#include <fcitx-utils/keysym.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tessora::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double secondsToAnswer = 2;
constexpr std::uint32_t returnCode = 36;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A daemon of its own and a field focused in it, on keyboard-us.
class Session {
public:
    explicit Session(FcitxDaemon::Addons addons) : daemon_(FcitxDaemon::start(addons)) {
        if (daemon_) field_ = DBusTextField::open(daemon_->busAddress(), "editor");
        ready_ = field_ && field_->useInputMethod("keyboard-us");
    }
    bool ready() const { return ready_; }
    DBusTextField& field() { return *field_; }

private:
    std::unique_ptr<FcitxDaemon> daemon_;
    std::unique_ptr<DBusTextField> field_;
    bool ready_ = false;
};

// Seconds from the press of the character's key to the field showing what it is to show; the
// key is let go at a person's pace after.
std::optional<double> pressToField(DBusTextField& field, const std::string& character,
                                   const std::function<bool()>& shown) {
    const auto pressed = Clock::now();
    field.press(character);
    const bool arrived = field.waitUntil(shown, secondsToAnswer);
    const double latency = secondsSince(pressed);
    field.settle(DBusTextField::secondsPerKey / 2);
    field.release(character);
    field.settle(DBusTextField::secondsPerKey / 2);
    return arrived ? std::optional(latency) : std::nullopt;
}

// A letter key, 400 times, pressed and let go at a person's pace.
void KeyRoundTrip(benchmark::State& state) {
    Session session(state.range(0) != 0 ? FcitxDaemon::Addons::withTessora : FcitxDaemon::Addons::frameworkOnly);
    if (!session.ready()) {
        state.SkipWithError("fcitx5 did not start or took no field");
        return;
    }
    constexpr std::size_t presses = 400;
    std::vector<double> latencies;
    for (auto _ : state) {
        for (std::size_t i = 0; i < presses; ++i) {
            const std::size_t before = session.field().text().size();
            const auto typed = [&] { return session.field().text().size() > before; };
            if (const auto latency = pressToField(session.field(), "f", typed)) latencies.push_back(*latency);
        }
    }
    reportLatency(state, latencies, 0.9, presses);
}
BENCHMARK(KeyRoundTrip)->ArgName("tessora")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A Russian word as its keys type it on the US layout ("ghbdtn" for "привет") and as the
// field is to show it, both with the space that ends it.
struct Slip {
    std::string typed;
    std::string shown;
};

// Different words: one typed again right after its correction would count as the user's
// objection to it.
std::vector<Slip> russianSlips(std::size_t count) {
    const auto us = XkbLayout::compile("us");
    TypingWorkload workload(7);
    std::vector<Slip> slips;
    std::set<std::string> seen;
    while (slips.size() < count) {
        const WorkloadWord word = workload.next();
        const bool cyrillic = static_cast<unsigned char>(word.shown.front()) >= 0xD0;
        if (!cyrillic || !seen.insert(word.shown).second) continue;
        Slip slip{.typed = {}, .shown = word.shown};
        for (const WorkloadKey& key : word.keys) slip.typed += us->translate(key.keyCode, key.flags).value_or("");
        slips.push_back(std::move(slip));
    }
    return slips;
}

// Each word typed on keyboard-us at a person's pace, then its space timed; Return after
// each correction has settled starts the next word afresh, as a person would.
void SpaceToCorrectedWord(benchmark::State& state) {
    Session session(FcitxDaemon::Addons::withTessora);
    if (!session.ready()) {
        state.SkipWithError("fcitx5 with the addon did not start or took no field");
        return;
    }
    DBusTextField& field = session.field();
    const std::vector<Slip> slips = russianSlips(40);
    std::vector<double> durations;
    for (auto _ : state) {
        for (const Slip& slip : slips) {
            field.useInputMethod("keyboard-us");
            field.type(slip.typed.substr(0, slip.typed.size() - 1));
            const auto corrected = [&] { return field.text().ends_with(slip.shown); };
            if (const auto duration = pressToField(field, " ", corrected)) durations.push_back(*duration);
            field.settle(0.3);
            field.tap(FcitxKey_Return, returnCode);
        }
    }
    reportLatency(state, durations, 0.9, slips.size());
}
BENCHMARK(SpaceToCorrectedWord)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessora::test

// The field's D-Bus signals arrive through Qt's event loop.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QCoreApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
