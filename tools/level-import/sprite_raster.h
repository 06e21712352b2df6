#pragma once
// Sprites of a picture's parts, rasterised with cairo: a fill or a stroke of one or more shapes, drawn
// either in the shapes' own colours (details) or white with their coverage as alpha (path sprites, which
// the game tints with the path's colour).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/level-import/svg_picture.h"

namespace pb::level_import {

struct SpritePart {
  std::size_t shape = 0;               // index into the picture's shapes
  std::optional<std::size_t> subpath;  // only this subpath of the shape; every subpath when empty
  bool stroke = false;                 // the shape's stroke, otherwise its fill
};

enum class SpriteInk { kOwnColors, kWhiteMask };

struct SpriteDrawing {
  std::vector<SpritePart> parts;
  SpriteInk ink = SpriteInk::kOwnColors;
  std::optional<Rgb> background;  // painted beneath the parts; transparent when empty
};

// The picture's pixel grid: a picture point p lies at pixel (p - origin) * pixelsPerUnit.
struct PixelGrid {
  Point origin;
  double pixelsPerUnit = 1;
};

// A rectangle of whole pixels of the grid.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// The pixels the drawing covers, with a margin for antialiasing; empty when it covers nothing.
PixelRect MeasureSprite(const std::vector<Shape>& shapes, const SpriteDrawing& drawing,
                        const PixelGrid& grid);

// Draws the sprite into a PNG file holding exactly rect; an error message when cairo fails.
std::optional<std::string> RenderSpritePng(const std::vector<Shape>& shapes, const SpriteDrawing& drawing,
                                           const PixelGrid& grid, const PixelRect& rect,
                                           const std::filesystem::path& file);

}  // namespace pb::level_import
