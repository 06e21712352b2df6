#pragma once
// A picture taken apart into what the game plays: border paths (strokes the pencil draws), colouring
// paths (fills big enough to colour) and details (small fills and dots, shown when a nearby path is
// finished).
#include <string>
#include <vector>

#include "tools/level-import/outline.h"
#include "tools/level-import/picture_space.h"
#include "tools/level-import/svg_picture.h"

namespace pb::level_import {

enum class PartKind { kBorder, kArea, kDetail };

struct Part {
  PartKind kind = PartKind::kDetail;
  Layer layer = Layer::kColor;
  Rgb color;
  SpriteDrawing drawing;
  PixelRect pixels;
  // In picture coordinates:
  Subpath line;           // border: the stroked subpath
  double lineLength = 0;  // border: its length
  double lineWidth = 0;   // border: the stroke's width
  Ring outline;           // area: every subpath of the fill joined into one polygon
  Polyline reach;         // border and area: what a detail's distance is measured to
  Point center;           // the middle of the part's box
};

struct PartsResult {
  std::vector<Part> parts;  // in document order
  std::string error;        // set when the picture cannot be taken apart
};

// large: the picture is a large one, whose areas are zoomed in when played (so smaller fills still
// give enough cells of the game's colouring grid).
PartsResult SplitIntoParts(const SvgPicture& picture, const PictureSpace& space, bool large);

// How many cells of the game's colouring grid (0.4 world units apart, from the corner of the sprite's
// box) the outline holds, counting no further than `enough`. world* are in world units.
int CountGridCells(const Ring& worldOutline, const Box& worldSpriteBox, double gridStep, int enough);

}  // namespace pb::level_import
