/*
 * Reads a palette from JSON, derives one from a picture's colours, and picks from either the few
 * wrong colours to offer. Candidates come from ParsePaletteJson or DerivedPalette, and
 * ChooseAdditionalColors filters them. Hues are turned in HSV, but likeness is judged by plain RGB
 * distance. Nothing is kept between calls.
 */
#include "tools/level-import/palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace pb::level_import {
namespace {

// Colours closer than this (0..255 channels, Euclidean) are hard to tell apart on a small button.
constexpr double kMinDifference = 48;

double Difference(Rgb a, Rgb b) {
  const double dr = static_cast<double>(a.r) - b.r;
  const double dg = static_cast<double>(a.g) - b.g;
  const double db = static_cast<double>(a.b) - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

// Infinity when others is empty, so with nothing to compare against a colour passes every
// minimum-difference test.
double NearestDifference(Rgb color, const std::vector<Rgb>& others) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const Rgb other : others) nearest = std::min(nearest, Difference(color, other));
  return nearest;
}

// Hue in [0, 6), saturation and value in [0, 1].
struct Hsv {
  double h = 0, s = 0, v = 0;
};

// The largest channel picks the third of the hue circle and the other two place the hue within it.
// Black has saturation 0 rather than a division by zero, and a grey keeps hue 0.
Hsv ToHsv(Rgb rgb) {
  const double r = rgb.r / 255.0, g = rgb.g / 255.0, b = rgb.b / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double range = max - min;
  Hsv hsv{0, max > 0 ? range / max : 0, max};
  if (range > 0) {
    if (max == r) {
      // Adding 6 before the remainder keeps the hue from going negative: magenta (255, 0, 255)
      // gives -1 + 6 = 5.
      hsv.h = std::fmod((g - b) / range + 6, 6);
    } else if (max == g) {
      hsv.h = (b - r) / range + 2;
    } else {
      hsv.h = (r - g) / range + 4;
    }
  }
  return hsv;
}

// Accepts hues from -6 upwards, so callers may add or subtract a turn without wrapping it
// themselves.
Rgb FromHsv(Hsv hsv) {
  const double h = std::fmod(hsv.h + 6, 6);
  const double c = hsv.v * hsv.s;
  const double x = c * (1 - std::abs(std::fmod(h, 2) - 1));
  const double m = hsv.v - c;
  std::array<double, 3> rgb{};
  switch (static_cast<int>(h)) {
    case 0:
      rgb = {c, x, 0};
      break;
    case 1:
      rgb = {x, c, 0};
      break;
    case 2:
      rgb = {0, c, x};
      break;
    case 3:
      rgb = {0, x, c};
      break;
    case 4:
      rgb = {x, 0, c};
      break;
    default:
      rgb = {c, 0, x};
      break;
  }
  auto channel = [&](double value) { return static_cast<std::uint8_t>(std::lround((value + m) * 255)); };
  return {channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
}

}  // namespace

PaletteResult ParsePaletteJson(std::string_view json) {
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded()) return {{}, "palette: not valid JSON"};
  // The order matters: the const operator[] must not be asked for a key that is absent, so
  // contains comes first.
  if (!root.is_object() || !root.contains("colors") || !root["colors"].is_array()) {
    return {{}, "palette: expected an object with a \"colors\" array"};
  }
  PaletteResult result;
  for (const nlohmann::json& entry : root["colors"]) {
    const std::optional<Rgb> rgb =
        entry.is_string() ? ParseColor(entry.get<std::string>()) : std::optional<Rgb>{};
    if (!rgb)
      return {{},
              "palette: expected \"#rrggbb\" colours, got " +
                  entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40)};
    result.colors.push_back(*rgb);
  }
  if (result.colors.empty()) return {{}, "palette: no colours"};
  return result;
}

std::vector<Rgb> DerivedPalette(const std::vector<Rgb>& pictureColors) {
  std::vector<Rgb> derived;
  for (const Rgb color : pictureColors) {
    Hsv hsv = ToHsv(color);
    // Greys have no hue to turn: give them some colour first.
    if (hsv.s < 0.2) hsv = {hsv.h, 0.6, std::clamp(hsv.v, 0.4, 0.9)};
    // One hue unit is a sixth of the circle. Pure red (hue 0) gives yellow (1), magenta (-1,
    // wrapped to 5) and cyan (3).
    for (const double turn : {1.0, -1.0, 3.0}) derived.push_back(FromHsv({hsv.h + turn, hsv.s, hsv.v}));
  }
  return derived;
}

// Greedy: candidates too close to a picture colour are dropped, the rest are sorted by distance,
// and each is taken only if it is also far enough from those already chosen. Fewer than count may
// come back; equal distances keep the candidates' order.
std::vector<Rgb> ChooseAdditionalColors(const std::vector<Rgb>& pictureColors,
                                        const std::vector<Rgb>& candidates, std::size_t count) {
  std::vector<std::pair<double, Rgb>> ranked;
  for (const Rgb candidate : candidates) {
    const double difference = NearestDifference(candidate, pictureColors);
    if (difference >= kMinDifference) ranked.emplace_back(difference, candidate);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Rgb> chosen;
  for (const auto& [difference, candidate] : ranked) {
    if (chosen.size() == count) break;
    if (NearestDifference(candidate, chosen) >= kMinDifference) chosen.push_back(candidate);
  }
  return chosen;
}

}  // namespace pb::level_import
