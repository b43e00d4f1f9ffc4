#include "platform/fcitx5/Fcitx5Desktop.h"

namespace tessora {

Fcitx5Desktop::Fcitx5Desktop(fcitx::Instance& instance, MainQueue& queue, Clock& clock)
    : queue_(queue),
      clock_(clock),
      connections_(instance),
      sources_(instance),
      settings_(instance),
      workspace_(instance, connections_),
      reports_(instance),
      field_(instance),
      editor_(instance, reports_, queue),
      router_(instance, queue, clock, sources_),
      poster_(router_, editor_, clock) {}

DesktopPorts Fcitx5Desktop::ports() {
    return {.taps = router_,
            .poster = poster_,
            .inputSources = sources_,
            .settings = settings_,
            .editor = editor_,
            .workspace = workspace_,
            .secureInput = field_,
            .alertSound = alertSound_,
            .clock = clock_,
            .queue = queue_};
}

}  // namespace tessora
