#pragma once
// Where a picture lands in the game: its viewBox centred on the origin with y up, as wide as a classic
// level's picture (or a large one's), and the pixel grid its sprites are rasterised on.
#include "content/level_file.h"
#include "tools/level-import/geometry.h"
#include "tools/level-import/sprite_raster.h"

namespace pb::level_import {

struct PictureSpace {
  Affine toWorld;         // picture coordinates (y down) to world units (y up)
  double worldScale = 1;  // world units per picture unit
  double unit = 1;        // picture units per unit of a 72-unit OpenMoji picture, for picture-relative sizes
  double size = 1;        // the viewBox's longer side, picture units
  PixelGrid grid;

  Vec2 World(Point p) const {
    const Point w = toWorld.Apply(p);
    return {static_cast<float>(w.x), static_cast<float>(w.y)};
  }
  Box WorldBox(const PixelRect& rect) const;
  // The sprite record of an image that holds exactly rect.
  SpriteRecord Sprite(const PixelRect& rect, std::string image) const;
};

PictureSpace MakePictureSpace(const Box& viewBox, bool large);

}  // namespace pb::level_import
