/*
 * Splits a picture's shapes into the parts a level is built from. Shapes are taken in order, the
 * fill before the strokes; a fill gives at most one part and each stroked subpath at most one.
 * Every part is measured in pixels and dropped if it covers none. A fill becomes an area and a
 * stroke a border only if it is big enough to play; otherwise the part keeps its default kind and
 * its own colours.
 */
#include "tools/level-import/picture_parts.h"

#include "tools/level-import/framing.h"

namespace pb::level_import {
namespace {

// Sizes in units of a 72-unit OpenMoji picture.
constexpr double kFlatness = 0.02;
constexpr double kOutlineSimplification = 0.05;
constexpr double kMinLineLength = 1;  // shorter strokes are dots, not lines to draw

constexpr double kGameGridStep = 0.4;  // the colouring grid's spacing, world units
// An area needs this many grid points inside it to be coloured as a path of its own.
constexpr int kMinGridCells = 2;
constexpr std::size_t kMaxRings = 1000;

// Holds references to the picture and the space, so both must outlive it; Split moves the parts
// out and is meant to run once.
class PartSplitter {
 public:
  PartSplitter(const SvgPicture& picture, const PictureSpace& space, bool large)
      : _picture(picture), _space(space), _large(large) {}

  PartsResult Split() {
    for (std::size_t i = 0; i < _picture.shapes.size(); ++i) {
      const Shape& shape = _picture.shapes[i];
      // The transform is applied to the whole geometry at once, so a subpath has the same index
      // here as in the shape, and the drawings can refer to it by that index.
      const PathGeometry placed = Transformed(shape.geometry, shape.transform);
      const Style& style = shape.style;
      const bool fills = style.FillColor() && style.fillOpacity > 0;
      const bool strokes = style.StrokeColor() && style.strokeOpacity > 0 && style.strokeWidth > 0;
      // In the colour layer a stroke in the fill's own colour only makes the fill a little larger.
      const bool strokeWidensFill = fills && strokes && shape.layer == Layer::kColor &&
                                    style.FillColor() == style.StrokeColor() &&
                                    style.fillOpacity == style.strokeOpacity;
      if (fills && !AddFill(i, placed, strokeWidensFill)) return {{}, _error};
      if (strokes && !strokeWidensFill) {
        for (std::size_t j = 0; j < placed.size(); ++j) AddStroke(i, placed, j);
      }
    }
    return {std::move(_parts), {}};
  }

 private:
  // False only on a fault; a fill that encloses nothing or covers no pixel returns true without
  // adding a part.
  bool AddFill(std::size_t index, const PathGeometry& placed, bool withStroke) {
    const Shape& shape = _picture.shapes[index];
    std::vector<Ring> rings = FillRings(placed, kFlatness * _space.unit);
    if (rings.empty()) return true;  // encloses nothing
    if (rings.size() > kMaxRings) {
      _error = "<" + shape.element + "> has more than " + std::to_string(kMaxRings) + " subpaths";
      return false;
    }
    Part part;
    part.layer = shape.layer;
    part.color = *shape.style.FillColor();
    part.drawing = {{{index, std::nullopt, false}}, SpriteInk::kOwnColors, std::nullopt};
    // Added before measuring, so the pixel rectangle includes the widening stroke.
    if (withStroke) part.drawing.parts.push_back({index, std::nullopt, true});
    part.pixels = MeasureSprite(_picture.shapes, part.drawing, _space.grid);
    if (part.pixels.Empty()) return true;
    // Done ring by ring before joining, so that the cuts between rings are not themselves
    // simplified.
    for (Ring& ring : rings) ring = SimplifyRing(ring, kOutlineSimplification * _space.unit);
    part.outline = JoinRings(std::move(rings));
    part.reach = part.outline;
    part.center = BoundsOf(part.outline).Center();
    // The test reads the part's outline and pixels, so both must be filled in by now.
    if (shape.layer == Layer::kColor && HasEnoughCells(part)) {
      part.kind = PartKind::kArea;
      part.drawing.ink = SpriteInk::kWhiteMask;
    }
    _parts.push_back(std::move(part));
    return true;
  }

  // A stroke shorter than the minimum still becomes a part, without a line or line width.
  void AddStroke(std::size_t index, const PathGeometry& placed, std::size_t subpath) {
    const Shape& shape = _picture.shapes[index];
    Part part;
    part.layer = shape.layer;
    part.color = *shape.style.StrokeColor();
    part.drawing = {{{index, subpath, true}}, SpriteInk::kOwnColors, std::nullopt};
    part.pixels = MeasureSprite(_picture.shapes, part.drawing, _space.grid);
    if (part.pixels.Empty()) return;
    part.reach = FlattenSubpath(placed[subpath], kFlatness * _space.unit);
    part.center = BoundsOf(part.reach).Center();
    part.lineLength = PolylineLength(part.reach);
    if (part.lineLength >= kMinLineLength * _space.unit) {
      part.kind = PartKind::kBorder;
      part.drawing.ink = SpriteInk::kWhiteMask;
      part.line = placed[subpath];
      // The geometry is already transformed but the style's width is in the shape's own units: a
      // width of 2 under a mean scale of 1.5 gives 3.
      part.lineWidth = shape.style.strokeWidth * shape.transform.MeanScale();
    }
    _parts.push_back(std::move(part));
  }

  // Whether the fill gives the game's colouring grid at least two cells where it is played: at world
  // scale in a classic picture, at the path's zoom in a large one.
  bool HasEnoughCells(const Part& part) const {
    Ring worldOutline;
    worldOutline.reserve(part.outline.size());
    for (const Point p : part.outline) worldOutline.push_back(_space.toWorld.Apply(p));
    const Box spriteBox = _space.WorldBox(part.pixels);
    const double zoom = _large ? double{LargePictureFraming(spriteBox).LocalScale.x} : 1;
    // A zoom makes the grid finer relative to the level: at zoom 2 the step is 0.2 instead of 0.4,
    // so a smaller fill can qualify.
    return CountGridCells(worldOutline, spriteBox, kGameGridStep / zoom, kMinGridCells) >= kMinGridCells;
  }

  const SvgPicture& _picture;
  const PictureSpace& _space;
  bool _large;
  std::vector<Part> _parts;
  std::string _error;
};

}  // namespace

// Samples points from the box's minimum corner, leaving out its maximum edges: a width of 1 at
// step 0.4 gives columns at 0, 0.4 and 0.8. It stops as soon as enough are found, so the result is
// a full count only when it is below enough. The step must be positive or the loops would not end.
int CountGridCells(const Ring& worldOutline, const Box& worldSpriteBox, double gridStep, int enough) {
  int cells = 0;
  for (double x = worldSpriteBox.min.x; x < worldSpriteBox.max.x; x += gridStep) {
    for (double y = worldSpriteBox.min.y; y < worldSpriteBox.max.y; y += gridStep) {
      if (ContainsEvenOdd(worldOutline, {x, y}) && ++cells >= enough) return cells;
    }
  }
  return cells;
}

PartsResult SplitIntoParts(const SvgPicture& picture, const PictureSpace& space, bool large) {
  return PartSplitter(picture, space, large).Split();
}

}  // namespace pb::level_import
