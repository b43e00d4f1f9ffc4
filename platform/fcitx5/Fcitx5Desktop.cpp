#include "platform/fcitx5/Fcitx5Desktop.h"

namespace tessora {

Fcitx5Desktop::Fcitx5Desktop(fcitx::Instance& instance, MainQueue& queue, Clock& clock)
    : connections_(instance),
      sources_(instance),
      settings_(instance),
      workspace_(instance, connections_),
      reports_(instance),
      field_(instance, reports_),
      editor_(instance, clipboard_, reports_),
      router_(instance, queue, clock, sources_),
      poster_(router_, editor_, clock) {}

}  // namespace tessora
