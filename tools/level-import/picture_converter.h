#pragma once
// Turns a picture into a level: its parts become the level's paths in drawing order, with speeds,
// framings, details and the palette, and the sprites to rasterise beside the level file.
#include <optional>
#include <string>
#include <vector>

#include "content/level_file.h"
#include "tools/level-import/sprite_raster.h"
#include "tools/level-import/svg_picture.h"

namespace pb::level_import {

struct ConvertOptions {
  bool large = false;        // a large picture: bigger, and each path framed by the level root
  std::vector<Rgb> palette;  // candidates for the additional colours; derived from the picture when empty
};

struct PlannedSprite {
  std::string image;  // file name, beside the level file
  SpriteDrawing drawing;
  PixelRect pixels;
};

struct ConvertedLevel {
  LevelFile level;
  SvgPicture picture;  // what the sprites draw
  PixelGrid grid;
  std::vector<PlannedSprite> sprites;
};

struct ConvertResult {
  std::optional<ConvertedLevel> converted;
  std::string error;  // set when the picture cannot become a level
};

// id must be a valid level id; it also names the sprites ("<id>-line-1.png" ...).
ConvertResult ConvertPicture(SvgPicture picture, const std::string& id, const ConvertOptions& options);

}  // namespace pb::level_import
