/*
 * Builds a level as a JSON tree, from LevelJson down through one helper for each kind of record,
 * and prints it as one line of text. The helpers compare a record with a default-constructed one
 * and leave out optional fields that match, so whoever reads the file must fill in the same
 * defaults. The tree keeps insertion order, which makes the order of the statements the order of
 * the keys in the file. Coordinates, sizes and speeds go through Rounded, colours through
 * ColorText.
 */
#include "tools/level-import/level_json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace pb::level_import {
namespace {

using Json = nlohmann::ordered_json;

// Adding zero turns -0 into 0, which reads better.
double Rounded(float value) { return std::round(double{value} * 1e4) / 1e4 + 0.0; }

// Rounding in double is what keeps the printed numbers short: the float 0.1 widens to about
// 0.1000000015, and Rounded brings it back to 0.1.
Json Vector(Vec2 v) { return Json::array({Rounded(v.x), Rounded(v.y)}); }
Json Vector(Vec3 v) { return Json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)}); }

Json Points(const std::vector<Vec2>& points) {
  Json array = Json::array();
  for (const Vec2 point : points) array.push_back(Vector(point));
  return array;
}

std::string ColorText(Color color) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text = "#";
  const std::array<float, 4> channels{color.r, color.g, color.b, color.a};
  // An opaque colour is written as #RRGGBB, any other as #RRGGBBAA. The test is exact: an alpha of
  // 0.999 still gets its own two digits, although they round to FF.
  const std::size_t count = color.a == 1 ? 3 : 4;
  for (std::size_t i = 0; i < count; ++i) {
    const float channel = channels[i];
    // The clamp keeps the value within 0 to 255, so both halves are valid indexes into kDigits. A
    // channel of 0.5 gives 127.5, which rounds to 128 and is written as 80.
    const auto value = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    text += kDigits[static_cast<std::size_t>(value >> 4)];
    text += kDigits[static_cast<std::size_t>(value & 0xf)];
  }
  return text;
}

Json Colors(const std::vector<Color>& colors) {
  Json array = Json::array();
  for (const Color color : colors) array.push_back(ColorText(color));
  return array;
}

Json Sprite(const SpriteRecord& sprite) {
  // The image name is written even when it is empty; only the other two fields can be left out.
  Json json{{"image", sprite.image}};
  const SpriteRecord defaults;
  if (!(sprite.position == defaults.position)) json["position"] = Vector(sprite.position);
  if (sprite.pixelsPerUnit != defaults.pixelsPerUnit) json["pixelsPerUnit"] = Rounded(sprite.pixelsPerUnit);
  return json;
}

Json Framing(const LevelTransform& framing) {
  const LevelTransform defaults;
  Json json = Json::object();
  // The comparison uses the exact value, before rounding. A position that is off by 0.00001 is
  // therefore still written, although its rounded numbers may look like the default.
  if (!(framing.LocalPosition == defaults.LocalPosition))
    json["localPosition"] = Vector(framing.LocalPosition);
  if (!(framing.LocalScale == defaults.LocalScale)) json["localScale"] = Vector(framing.LocalScale);
  if (framing.Speed != defaults.Speed) json["speed"] = Rounded(framing.Speed);
  return json;
}

Json Camera(const CameraTransitionData& camera) {
  const CameraTransitionData defaults;
  Json json = Json::object();
  if (!(camera.Position == defaults.Position)) json["position"] = Vector(camera.Position);
  if (camera.Size != defaults.Size) json["size"] = Rounded(camera.Size);
  if (camera.TransitionSpeed != defaults.TransitionSpeed)
    json["transitionSpeed"] = Rounded(camera.TransitionSpeed);
  return json;
}

Json Pencil(const PencilTransitionData& pencil) {
  const PencilTransitionData defaults;
  Json json = Json::object();
  if (!(pencil.Position == defaults.Position)) json["position"] = Vector(pencil.Position);
  if (!(pencil.Rotation == defaults.Rotation)) {
    // All four components are written, in the order x, y, z, w, even when only one of them
    // differs.
    const Quaternion q = pencil.Rotation;
    json["rotation"] = Json::array({Rounded(q.x), Rounded(q.y), Rounded(q.z), Rounded(q.w)});
  }
  if (!(pencil.Scale == defaults.Scale)) json["scale"] = Vector(pencil.Scale);
  return json;
}

Json Path(const PathRecord& path) {
  const PathRecord defaults;
  Json json;
  if (!path.name.empty()) json["name"] = path.name;
  // The border flag, the colour and the points are written for every path, whatever they hold.
  json["isBorder"] = path.isBorder;
  json["color"] = ColorText(path.color);
  if (path.speed != defaults.speed) json["speed"] = Rounded(path.speed);
  json["points"] = Points(path.points);
  if (path.closed) json["closed"] = true;
  if (path.lineWidth != defaults.lineWidth) json["lineWidth"] = Rounded(path.lineWidth);
  if (path.sprite) json["sprite"] = Sprite(*path.sprite);
  if (!path.outline.empty()) json["outline"] = Points(path.outline);
  if (!path.fenceOutline.empty()) json["fenceOutline"] = Points(path.fenceOutline);
  if (!path.progressCurve.empty()) {
    Json curve = Json::array();
    // The braces become one two-number array, so the curve reads as [[time, value], ...].
    for (const CurveKey key : path.progressCurve) curve.push_back({Rounded(key.time), Rounded(key.value)});
    json["progressCurve"] = curve;
  }
  if (path.pencilTransitionSpeed != defaults.pencilTransitionSpeed) {
    json["pencilTransitionSpeed"] = Rounded(path.pencilTransitionSpeed);
  }
  // A camera that matches the defaults comes back as an empty object, and then the key is left
  // out. The pencil and the framing below work the same way.
  if (Json camera = Camera(path.camera); !camera.empty()) json["camera"] = camera;
  if (path.dontSetCameraToDefault) json["dontSetCameraToDefault"] = true;
  if (Json pencil = Pencil(path.startPencil); !pencil.empty()) json["startPencil"] = pencil;
  if (path.additionalSpreadingPower != defaults.additionalSpreadingPower) {
    json["additionalSpreadingPower"] = Rounded(path.additionalSpreadingPower);
  }
  if (Json framing = Framing(path.levelTransform); !framing.empty()) json["levelTransform"] = framing;
  if (!path.toEnableOnFinish.empty()) {
    Json sprites = Json::array();
    for (const SpriteRecord& sprite : path.toEnableOnFinish) sprites.push_back(Sprite(sprite));
    json["toEnableOnFinish"] = sprites;
  }
  return json;
}

}  // namespace

std::string LevelJson(const LevelFile& level) {
  const LevelFile defaults;
  Json json{{"format", "pencilbox-level"}, {"version", level.version}, {"id", level.id}};
  // These flags are written only when set, so a missing key has to read as false.
  if (level.hasAutoMode) json["hasAutoMode"] = true;
  if (level.largeLevel) json["largeLevel"] = true;
  if (level.levelSpeed != defaults.levelSpeed) json["levelSpeed"] = Rounded(level.levelSpeed);
  if (!level.exercise.text.empty() || !level.exercise.image.empty()) {
    Json exercise = Json::object();
    if (!level.exercise.text.empty()) exercise["text"] = level.exercise.text;
    if (!level.exercise.image.empty()) exercise["image"] = level.exercise.image;
    json["exercise"] = exercise;
  }
  if (!level.mainColors.empty()) json["mainColors"] = Colors(level.mainColors);
  if (!level.additionalColors.empty()) json["additionalColors"] = Colors(level.additionalColors);
  if (Json framing = Framing(level.defaultFraming); !framing.empty()) json["defaultFraming"] = framing;
  Json paths = Json::array();
  for (const PathRecord& path : level.paths) paths.push_back(Path(path));
  // Starting from an array rather than a null value makes a level without paths say [] here.
  json["paths"] = paths;
  // The -1 asks for compact output without line breaks, and false leaves non-ASCII text as UTF-8.
  // With the replace handler, invalid UTF-8 in a name or text turns into U+FFFD, where the default
  // handler would throw.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace pb::level_import
