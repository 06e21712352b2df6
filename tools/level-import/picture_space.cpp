#include "tools/level-import/picture_space.h"

#include <algorithm>
#include <utility>

namespace pb::level_import {
namespace {

// A classic picture is about as wide as the camera's close-ups expect; a large one is authored so that
// it fills a portrait screen at the framing the game gives a finished large picture (scale 0.5 under
// the default camera of size 12).
constexpr double kClassicWorldWidth = 5;
constexpr double kLargeWorldWidth = 24;
// Pixels across the picture's longer side: sharp in a close-up, and a large picture is zoomed further.
constexpr double kClassicPicturePixels = 1024;
constexpr double kLargePicturePixels = 2048;
constexpr double kOpenMojiSize = 72;

}  // namespace

PictureSpace MakePictureSpace(const Box& viewBox, bool large) {
  PictureSpace space;
  space.size = std::max(viewBox.Width(), viewBox.Height());
  space.unit = space.size / kOpenMojiSize;
  space.worldScale = (large ? kLargeWorldWidth : kClassicWorldWidth) / space.size;
  const Point center = viewBox.Center();
  const double s = space.worldScale;
  space.toWorld = {s, 0, 0, -s, -center.x * s, center.y * s};
  space.grid = {viewBox.min, (large ? kLargePicturePixels : kClassicPicturePixels) / space.size};
  return space;
}

Box PictureSpace::WorldBox(const PixelRect& rect) const {
  const double ppu = grid.pixelsPerUnit;
  Box box;
  box.Add(toWorld.Apply(grid.origin + Point{rect.x / ppu, rect.y / ppu}));
  box.Add(toWorld.Apply(grid.origin + Point{(rect.x + rect.width) / ppu, (rect.y + rect.height) / ppu}));
  return box;
}

SpriteRecord PictureSpace::Sprite(const PixelRect& rect, std::string image) const {
  const Point center = WorldBox(rect).Center();
  return {std::move(image),
          {static_cast<float>(center.x), static_cast<float>(center.y)},
          static_cast<float>(grid.pixelsPerUnit / worldScale)};
}

}  // namespace pb::level_import
