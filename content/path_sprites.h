#pragma once
// Pictures for paths that come without an authored sprite: a white shape with alpha, which the game
// tints and through which the drawing shows. A line's shape is its stroke, an area's its outline.
#include <vector>

#include "platform/math.h"
#include "platform/render/image.h"

namespace pb {

class BezierPath;

struct PathSprite {
  Image image;  // RGBA32, white where the shape is
  Vec2 center;  // of the image, in the path's local units
  float pixelsPerUnit = 0;
};

// The stroke of a path `width` wide. Empty image for an empty path.
PathSprite StrokeSprite(const BezierPath& path, float width, float pixelsPerUnit);
// The area inside an outline (even-odd). Empty image for fewer than three points.
PathSprite AreaSprite(const std::vector<Vec2>& outline, float pixelsPerUnit);

}  // namespace pb
