#pragma once
// A vector picture as the importer reads it: the painting shapes of an SVG document in document order,
// each with its own geometry, its transform into the picture and its computed style.
#include <string>
#include <vector>

#include "tools/level-import/geometry.h"
#include "tools/level-import/svg_style.h"

namespace pb::level_import {

// Which part of the picture a shape belongs to: the colour layer (filled areas, in OpenMoji the group
// "color" and its kin "skin", "hair" ...) or the line layer (the black line art, groups whose id begins
// with "line").
enum class Layer { kColor, kLine };

struct Shape {
  Layer layer = Layer::kColor;
  PathGeometry geometry;  // in the element's own coordinates
  Affine transform;       // from the element's coordinates into the picture's
  Style style;
  std::string element;  // the element's name, with "#id" when it has one
};

struct SvgPicture {
  Box viewBox;                // the picture's extent in its own coordinates (y down)
  std::vector<Shape> shapes;  // only shapes that paint something (a fill or a stroke, not fully transparent)
};

}  // namespace pb::level_import
