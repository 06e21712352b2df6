/*
 * Assembles a level from a picture. The picture is split into parts; strokes long enough to draw
 * and areas large enough to colour become paths, and the remaining small parts are hung on the
 * nearest path as details shown when it is finished. Each path or detail also queues a sprite to
 * be rasterised, named by kind and number. The steps depend on each other: paths must all exist
 * before details choose among them, and the palette is filled last. A limit that is exceeded
 * refuses the whole picture with a message.
 */
#include "tools/level-import/picture_converter.h"

#include <algorithm>
#include <limits>

#include "tools/level-import/coloring_route.h"
#include "tools/level-import/framing.h"
#include "tools/level-import/palette.h"
#include "tools/level-import/picture_parts.h"

namespace pb::level_import {
namespace {

// Picture-relative sizes are in units of a 72-unit OpenMoji picture.
constexpr double kRouteSpacing = 4.5;
constexpr int kMaxRouteStrokes = 60;
constexpr double kRouteWidthPerSpacing = 1.6;  // strips overlap, so no gaps stay uncoloured
// Drawing speeds, picture widths per second: a line is drawn at a calm pace, an area's route is long.
constexpr double kLineRate = 0.6;
constexpr double kRouteRate = 2;
constexpr float kMinLineWidth = 0.001f;

constexpr std::size_t kMaxPaths = 2000;
constexpr std::size_t kMaxBezierPoints = 20000;
constexpr std::size_t kMaxOutlinePoints = 20000;
// Unlike the other limits, reaching this one is no fault at first: further details go to the next
// nearest path, and only when all the paths are full is the picture refused.
constexpr std::size_t kMaxDetailsPerPath = 64;
constexpr int kMaxSpritePixels = 4096;
// An upper bound: fewer are offered when too few candidates differ enough.
constexpr std::size_t kAdditionalColorCount = 3;

Color ToColor(Rgb rgb) { return {rgb.r / 255.0f, rgb.g / 255.0f, rgb.b / 255.0f, 1}; }

// Compares exactly and keeps the order of first appearance, so the resulting palette order follows
// the picture.
void AddDistinct(std::vector<Rgb>& colors, Rgb color) {
  if (std::find(colors.begin(), colors.end(), color) == colors.end()) colors.push_back(color);
}

// Works for a single Assemble call, which moves the results out. It keeps references to id and
// options, so both must outlive it.
class LevelAssembler {
 public:
  // The space is made from the view box in the initialiser list, before the body moves the picture
  // away.
  LevelAssembler(SvgPicture picture, const std::string& id, const ConvertOptions& options)
      : _id(id), _options(options), _space(MakePictureSpace(picture.viewBox, options.large)) {
    _converted.picture = std::move(picture);
    _converted.grid = _space.grid;
  }

  ConvertResult Assemble() {
    // The parts' drawings refer to shapes by index, so the picture they were split from travels
    // with the sprites in the result.
    PartsResult split = SplitIntoParts(_converted.picture, _space, _options.large);
    if (!split.error.empty()) return {std::nullopt, split.error};
    _parts = std::move(split.parts);
    for (const Part& part : _parts) {
      if (part.pixels.width > kMaxSpritePixels || part.pixels.height > kMaxSpritePixels) {
        return Fail("a part of the picture is larger than " + std::to_string(kMaxSpritePixels) + " pixels");
      }
    }
    // Drawing order: every line first, as a sketch to colour in (the colour layer's own strokes, which lie
    // beneath the line art, then the line art), then the areas in the picture's painting order (back to
    // front). With area sprites beneath line sprites and each kind in path order, this layers the
    // sprites as the picture does.
    for (const Layer layer : {Layer::kColor, Layer::kLine}) {
      for (std::size_t i = 0; i < _parts.size(); ++i) {
        if (_parts[i].kind == PartKind::kBorder && _parts[i].layer == layer) AddPath(i);
      }
    }
    for (std::size_t i = 0; i < _parts.size(); ++i) {
      if (_parts[i].kind == PartKind::kArea) AddPath(i);
    }
    // AddPath only records a fault and carries on, so it is looked at here, once all paths are
    // made; of several faults the last is reported.
    if (!_error.empty()) return Fail(_error);
    // A picture of nothing but details stops here, as they would have no path to wait for.
    if (_pathParts.empty()) return Fail("nothing to draw: no lines, and no areas large enough to colour");
    if (_pathParts.size() > kMaxPaths)
      return Fail("more than " + std::to_string(kMaxPaths) + " lines and areas");
    for (std::size_t i = 0; i < _parts.size(); ++i) {
      if (_parts[i].kind == PartKind::kDetail && !AttachDetail(i)) return Fail(_error);
    }
    FillLevel();
    return {std::move(_converted), {}};
  }

 private:
  ConvertResult Fail(const std::string& reason) const { return {std::nullopt, reason}; }

  // Queues the sprite and returns its file name. Each kind has its own counter, so kind and number
  // together never repeat within a level.
  std::string AddSprite(const Part& part, const char* kind, int number) {
    std::string image = _id + "-" + kind + "-" + std::to_string(number) + ".png";
    _converted.sprites.push_back({image, part.drawing, part.pixels});
    return image;
  }

  // Sets just one of the two framings: a large picture moves the level root, a classic one places
  // the camera.
  void Frame(PathRecord& path, const Part& part) const {
    const Box box = _space.WorldBox(part.pixels);
    if (_options.large) {
      path.levelTransform = LargePictureFraming(box);
    } else {
      path.camera = CloseUpFraming(box);
    }
  }

  // Adds to the level's paths and to _pathParts together, which keeps the two in step: the same
  // index finds a path and its part.
  void AddPath(std::size_t index) {
    const Part& part = _parts[index];
    PathRecord path = part.kind == PartKind::kBorder ? BorderPath(part) : AreaPath(part);
    if (path.points.size() > kMaxBezierPoints) {
      _error = "a " + std::string(part.kind == PartKind::kBorder ? "line" : "route") + " needs more than " +
               std::to_string(kMaxBezierPoints) + " points";
    }
    if (path.outline.size() > kMaxOutlinePoints) {
      _error = "an area's outline needs more than " + std::to_string(kMaxOutlinePoints) + " points";
    }
    _level.paths.push_back(std::move(path));
    _pathParts.push_back(index);
  }

  // The points are the start followed by three per segment, so n segments that go somewhere give
  // 3n + 1 points.
  PathRecord BorderPath(const Part& part) {
    PathRecord path;
    path.name = "line " + std::to_string(++_lines);
    path.isBorder = true;
    path.color = ToColor(part.color);
    // The length is passed in picture widths, matching the unit of the rate.
    path.speed = DrawingSpeed(part.lineLength / _space.size, kLineRate);
    path.points.push_back(_space.World(part.line.start));
    Point previous = part.line.start;
    for (const Cubic& segment : part.line.segments) {
      // A segment that goes nowhere would only confuse the path's sampling.
      if (segment.c1 == previous && segment.c2 == previous && segment.end == previous) continue;
      for (const Point p : {segment.c1, segment.c2, segment.end}) path.points.push_back(_space.World(p));
      previous = segment.end;
    }
    // More than 4 points means at least two segments; a closed line with a single segment has
    // exactly 4 and is left open.
    path.closed = part.line.closed && path.points.size() > 4;
    // Makes both ends of a closed line the very same point.
    if (path.closed) path.points.back() = path.points.front();
    path.lineWidth =
        std::clamp(static_cast<float>(part.lineWidth * _space.worldScale), kMinLineWidth, 100.0f);
    path.sprite = _space.Sprite(part.pixels, AddSprite(part, "line", _lines));
    Frame(path, part);
    return path;
  }

  // The path follows the colouring route, while the part's own outline is stored beside it in
  // world units.
  PathRecord AreaPath(const Part& part) {
    PathRecord path;
    path.name = "area " + std::to_string(++_areas);
    path.isBorder = false;
    path.color = ToColor(part.color);
    const ColoringRoute route =
        PlanColoringRoute(part.outline, kRouteSpacing * _space.unit, kMaxRouteStrokes);
    path.speed = DrawingSpeed(PolylineLength(route.points) / _space.size, kRouteRate);
    path.points.push_back(_space.World(route.points.front()));
    for (std::size_t i = 1; i < route.points.size(); ++i) {
      // The route is a polyline but a path holds cubics, so each step becomes a straight one: a
      // route of n points gives 3n - 2 path points.
      const Cubic straight = LineCubic(route.points[i - 1], route.points[i]);
      for (const Point p : {straight.c1, straight.c2, straight.end}) path.points.push_back(_space.World(p));
    }
    // Uses the spacing the route reports, not the one asked for, so the strip width fits the route
    // actually planned. At a spacing of 4.5 the strip is 7.2 wide, and neighbours overlap by 2.7.
    path.lineWidth = std::clamp(static_cast<float>(route.spacing * kRouteWidthPerSpacing * _space.worldScale),
                                kMinLineWidth, 100.0f);
    for (const Point p : part.outline) path.outline.push_back(_space.World(p));
    path.sprite = _space.Sprite(part.pixels, AddSprite(part, "area", _areas));
    Frame(path, part);
    return path;
  }

  // A detail waits for the nearest path of its own layer (line details for lines, colour details for
  // areas), or of the other layer when its own has none, with room for it.
  bool AttachDetail(std::size_t index) {
    const Part& detail = _parts[index];
    const PartKind preferred = detail.layer == Layer::kLine ? PartKind::kBorder : PartKind::kArea;
    // One past the last path stands for "none found".
    std::size_t best = _pathParts.size();
    double bestDistance = std::numeric_limits<double>::infinity();
    // The first round looks only at paths of the preferred kind and the second only at the others;
    // the second is reached when the first found none with room.
    for (const bool ownKind : {true, false}) {
      for (std::size_t p = 0; p < _pathParts.size(); ++p) {
        const Part& candidate = _parts[_pathParts[p]];
        if ((candidate.kind == preferred) != ownKind) continue;
        if (_level.paths[p].toEnableOnFinish.size() >= kMaxDetailsPerPath) continue;
        const bool area = candidate.kind == PartKind::kArea;
        // A detail whose centre is inside an area is at distance 0 from it; otherwise the distance
        // is to the outline, or to the open polyline of a line.
        const double distance = area && ContainsEvenOdd(candidate.outline, detail.center)
                                    ? 0
                                    : DistanceToPolyline(candidate.reach, detail.center, area);
        // Strictly less, so on a tie, such as a detail inside two overlapping areas, the earlier
        // path wins.
        if (distance < bestDistance) {
          bestDistance = distance;
          best = p;
        }
      }
      if (best < _pathParts.size()) break;
    }
    if (best == _pathParts.size()) {
      _error =
          "more small details than the paths can show (" + std::to_string(kMaxDetailsPerPath) + " per path)";
      return false;
    }
    _level.paths[best].toEnableOnFinish.push_back(
        _space.Sprite(detail.pixels, AddSprite(detail, "detail", ++_details)));
    return true;
  }

  // The game adds each area's colour to the main colours itself, so the authored main colours are the
  // picture's other fill colours; the additional colours are plausible wrong ones.
  void FillLevel() {
    std::vector<Rgb> areaColors, otherFills;
    for (const std::size_t index : _pathParts) {
      if (_parts[index].kind == PartKind::kArea) AddDistinct(areaColors, _parts[index].color);
    }
    for (const Part& part : _parts) {
      // Only fills count; a short stroke in the colour layer is a detail too, but its colour is
      // not offered.
      const bool colorFill =
          part.kind == PartKind::kDetail && part.layer == Layer::kColor && !part.drawing.parts[0].stroke;
      if (colorFill && std::find(areaColors.begin(), areaColors.end(), part.color) == areaColors.end()) {
        AddDistinct(otherFills, part.color);
      }
    }
    // The wrong colours must differ from all the colours of the picture, so areas and other fills
    // are joined for both deriving and choosing.
    std::vector<Rgb> pictureColors = areaColors;
    pictureColors.insert(pictureColors.end(), otherFills.begin(), otherFills.end());
    const std::vector<Rgb> candidates =
        _options.palette.empty() ? DerivedPalette(pictureColors) : _options.palette;
    _level.id = _id;
    // Without a single area there is nothing to colour, and the mode stays off.
    _level.hasAutoMode = !areaColors.empty();
    _level.largeLevel = _options.large;
    for (const Rgb rgb : otherFills) _level.mainColors.push_back(ToColor(rgb));
    for (const Rgb rgb : ChooseAdditionalColors(pictureColors, candidates, kAdditionalColorCount)) {
      _level.additionalColors.push_back(ToColor(rgb));
    }
    // Empties _level, so this has to remain the last step.
    _converted.level = std::move(_level);
  }

  const std::string& _id;
  const ConvertOptions& _options;
  PictureSpace _space;
  ConvertedLevel _converted;
  LevelFile _level;
  std::vector<Part> _parts;
  std::vector<std::size_t> _pathParts;  // the part behind each of the level's paths
  std::string _error;
  // Raised before use, so names start at 1; a path's name and its sprite share the same number.
  int _lines = 0, _areas = 0, _details = 0;
};

}  // namespace

ConvertResult ConvertPicture(SvgPicture picture, const std::string& id, const ConvertOptions& options) {
  return LevelAssembler(std::move(picture), id, options).Assemble();
}

}  // namespace pb::level_import
