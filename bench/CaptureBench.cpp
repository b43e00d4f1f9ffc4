#include "testing/DesktopKeyboard.h"
#include "capture/TypedWordBuffer.h"
#include "capture/WordBoundary.h"

#include <benchmark/benchmark.h>

namespace tessora {
namespace {

// Real key-downs of the simulated keyboard, captured by a tap.
std::vector<KeyboardEvent> captureKeyDowns(SimDesktop& desktop, std::string_view text) {
    std::vector<KeyboardEvent> events;
    auto tap = desktop.tapService().createTap(std::uint64_t{1} << static_cast<int>(EventType::keyDown),
                                              [&](KeyboardEvent& event) {
                                                  events.push_back(event);
                                                  return TapVerdict::pass;
                                              });
    tap->setEnabled(true);
    desktop.typeText(text);
    return events;
}

// One key-down as the event monitor handles it: read once, then fed to the buffer and the
// boundary detection.
void KeyDownThroughBufferAndBoundary(benchmark::State& state) {
    SimDesktop desktop;
    DesktopKeyboard keyboard{desktop};
    TypedWordBuffer buffer;
    std::vector<KeyboardEvent> events = captureKeyDowns(desktop, "ghbdtn ");
    std::size_t next = 0;
    for (auto _ : state) {
        KeyboardEvent& event = events[next];
        next = (next + 1) % events.size();
        const auto character = TypedWordBuffer::readsText(event) ? keyboard.resolver.resolve(event) : std::nullopt;
        buffer.handle(event, EventType::keyDown, character);
        benchmark::DoNotOptimize(WordBoundary::detect(event, character));
    }
}
BENCHMARK(KeyDownThroughBufferAndBoundary);

}  // namespace
}  // namespace tessora
