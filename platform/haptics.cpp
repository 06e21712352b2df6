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
  _log("light impact");
}

void DesktopHaptics::Stop() {
  ++_stops;
  _log("stop");
}

}  // namespace pb
