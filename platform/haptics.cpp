#include "platform/haptics.h"

#include <iostream>
#include <string>
#include <utility>

namespace pb {

DesktopHaptics::DesktopHaptics()
    : DesktopHaptics([](std::string_view line) { std::clog << "[info] haptics: " << line << '\n'; }) {}

DesktopHaptics::DesktopHaptics(LogLine log) : _log(std::move(log)) {}

void DesktopHaptics::LightImpact() {
  ++_lightImpacts;
  _sinceStop = true;
  _log("light impact");
}

void DesktopHaptics::Stop() {
  ++_stops;
  // The game stops the haptics on every frame without a finger: only a stop that ends something is news.
  if (_sinceStop) _log("stop");
  _sinceStop = false;
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<Haptics> OpenDeviceHaptics() { return std::make_unique<DesktopHaptics>(); }
#endif

}  // namespace pb
