/*
 * Turns a colouring path's outline into overlapping cells and tracks which of them the pencil has
 * passed. SetAreas obtains the outline, places the cells in world space and picks the fence;
 * CheckTrueAreas then marks and counts cells, and IsAreasCompleted compares the count with the
 * target. The outline follows its object because each test converts points through the transform,
 * while the cells stay where they were built. OnStarted and OnFinished switch the fence on and
 * off, which decides whether PointInBorder and GetClosestPoint restrict anything.
 */
#include "content/free_coloring_data.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/base_path_item.h"
#include "platform/error_log.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"

namespace pb {

PolygonCollider2D::PolygonCollider2D(const Transform& owner, Polygon localShape)
    : _owner(&owner), _shape(std::move(localShape)) {}

namespace {
// World to the object's own space: the inverse of its position, rotation and (lossy) scale.
Vec2 WorldToLocal(const Transform& owner, Vec2 world) {
  const Vec3 offset = Rotate(Inverse(owner.Rotation()), Vec3{world.x, world.y, 0} - owner.Position());
  const Vec3 scale = owner.LossyScale();
  // An axis scaled to zero has no inverse; its coordinate becomes 0 instead of infinity or NaN.
  auto divide = [](float value, float by) { return by != 0 ? value / by : 0.0f; };
  return {divide(offset.x, scale.x), divide(offset.y, scale.y)};
}
}  // namespace

Vec2 PolygonCollider2D::ToLocal(Vec2 world) const { return WorldToLocal(*_owner, world); }

Vec2 PolygonCollider2D::ToWorld(Vec2 local) const {
  const Vec3 world = _owner->TransformPoint({local.x, local.y, 0});
  return {world.x, world.y};
}

bool PolygonCollider2D::Contains(Vec2 world) const { return _shape.Contains(ToLocal(world)); }

Vec2 PolygonCollider2D::ClosestPoint(Vec2 world) const {
  return ToWorld(_shape.ClosestPoint(ToLocal(world)));
}

// Each corner is transformed before the minimum and maximum are taken, so the box also fits a
// rotated owner. An outline without corners gives a box of no size at the owner's position.
Box2 PolygonCollider2D::WorldBounds() const {
  if (_shape.Points().empty()) {
    const Vec2 origin = ToWorld({0, 0});
    return {origin, origin};
  }
  Box2 box{ToWorld(_shape.Points().front()), ToWorld(_shape.Points().front())};
  for (Vec2 corner : _shape.Points()) {
    const Vec2 point = ToWorld(corner);
    box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
    box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
  }
  return box;
}

namespace {

bool HasPicture(const BasePathItem& pathItem) {
  return pathItem._spriteRenderer != nullptr && pathItem._spriteRenderer->sprite().has_value();
}

// The picture's box as an outline in the item's own space, for areas authored without one.
Polygon PictureOutline(const BasePathItem& pathItem) {
  const BoundingBox box = pathItem._spriteRenderer->bounds();
  const Transform& item = pathItem.gameObject().transform();
  std::vector<Vec2> corners;
  for (Vec2 world : {Vec2{box.min.x, box.min.y}, Vec2{box.max.x, box.min.y}, Vec2{box.max.x, box.max.y},
                     Vec2{box.min.x, box.max.y}})
    corners.push_back(WorldToLocal(item, world));
  return Polygon(std::move(corners));
}

}  // namespace

// Must not run again after SetAreas: _borderPolygon may point at the polygon replaced here and
// would be left dangling. With neither outline nor picture, a polygon of fewer than three corners
// is still stored, so later code has an object to ask.
void FreeColoringData::Init(BasePathItem& pathItem) {
  Polygon outline = pathItem.AreaOutline;
  if (outline.Points().size() < 3) {
    if (HasPicture(pathItem)) {
      outline = PictureOutline(pathItem);
    } else {
      LogError("colouring path without an outline or a picture: " + pathItem.gameObject().name());
    }
  }
  _polygonForAreas =
      std::make_unique<PolygonCollider2D>(pathItem.gameObject().transform(), std::move(outline));
}

// The order matters: the cells need the outline, the target needs the final number of cells, and
// CreateBorder may free the outline, so it comes last.
void FreeColoringData::SetAreas(BasePathItem& pathItem) {
  if (_areasCreated) return;
  if (!_polygonForAreas) Init(pathItem);
  _areas.clear();
  CreateAreas(pathItem, *_polygonForAreas);
  // Rounded up, so a share below 1 never asks for too little: 0.9 of 25 cells would be 23. With
  // winCoef at 1 every cell is needed.
  _winAreasCount = static_cast<int>(std::ceil(static_cast<float>(_areas.size()) * winCoef));
  _areasCreated = true;
  CreateBorder(pathItem);
}

void FreeColoringData::CreateAreas(const BasePathItem& pathItem, const PolygonCollider2D& outline) {
  Box2 box = outline.WorldBounds();
  if (HasPicture(pathItem)) {
    const BoundingBox picture = pathItem._spriteRenderer->bounds();
    box = {{picture.min.x, picture.min.y}, {picture.max.x, picture.max.y}};
  }
  const Vec3 cellSize{size, size, size};
  // Running sums, column by column: x outer, y inner.
  for (float x = box.min.x; x < box.max.x; x += step) {
    for (float y = box.min.y; y < box.max.y; y += step) {
      if (!outline.Contains({x, y})) continue;
      const Vec3 center{x, y, 0};
      _areas.push_back({{center - cellSize * 0.5f, center + cellSize * 0.5f}, false});
    }
  }
  // A single cell is not enough either, because IsAreasCompleted demands more than one.
  if (_areas.size() > 1) return;
  // Too small for the grid: two big cells at the outline's corners keep the path completable.
  _areas.clear();
  const Box2 corners = outline.WorldBounds();
  const Vec3 bigSize = cellSize * 2;
  for (Vec2 corner : {corners.min, corners.max}) {
    const Vec3 center{corner.x, corner.y, 0};
    _areas.push_back({{center - bigSize * 0.5f, center + bigSize * 0.5f}, false});
  }
}

// The fence is the path's overriding outline if that has at least three corners, otherwise the
// outline that placed the cells. _borderPolygon owns nothing, so the polygon it points at has to
// stay alive.
void FreeColoringData::CreateBorder(BasePathItem& pathItem) {
  if (pathItem.OverridenPolygonCollider.Points().size() < 3) {
    _borderPolygon = _polygonForAreas.get();
    return;
  }
  _overridenPolygon = std::make_unique<PolygonCollider2D>(pathItem.gameObject().transform(),
                                                          pathItem.OverridenPolygonCollider);
  _borderPolygon = _overridenPolygon.get();
  // The cells are placed; the area's own outline has no further use.
  _polygonForAreas.reset();
}

// Only the count restarts here. Before a replay ResetData must clear the marks too, since
// CheckTrueAreas skips marked cells and the count could not reach the target again.
void FreeColoringData::OnStarted() {
  if (_borderPolygon) _borderPolygon->enabled = true;
  _completedAreas = 0;
}

void FreeColoringData::OnFinished() {
  if (_polygonForAreas) _polygonForAreas->enabled = false;
  if (_overridenPolygon) _overridenPolygon->enabled = false;
}

void FreeColoringData::ResetData() {
  for (AreaItem& area : _areas) area.Completed = false;
}

void FreeColoringData::CheckTrueAreas(BasePathItem& /*pathItem*/, Vec2 pos) {
  for (AreaItem& area : _areas) {
    if (area.Completed) continue;
    const BoundingBox& box = area.Bounds;
    // The cells lie in the plane z = 0, so only x and y can miss.
    const bool inside = pos.x >= box.min.x && pos.x <= box.max.x && pos.y >= box.min.y && pos.y <= box.max.y;
    if (!inside) continue;
    area.Completed = true;
    ++_completedAreas;
  }
}

bool FreeColoringData::IsAreasCompleted() const {
  // Before the cells exist both counts are 0 and the first test alone would pass; the size test
  // keeps such a path unfinished.
  return _completedAreas >= _winAreasCount && _areas.size() > 1;
}

// A fence counts only while it is chosen, enabled and has at least three corners; null tells both
// callers to leave the point unrestricted.
const PolygonCollider2D* FreeColoringData::LiveFence() const {
  const bool live =
      _borderPolygon && _borderPolygon->enabled && _borderPolygon->LocalShape().Points().size() >= 3;
  return live ? _borderPolygon : nullptr;
}

bool FreeColoringData::PointInBorder(Vec2 point) const {
  const PolygonCollider2D* fence = LiveFence();
  return !fence || fence->Contains(point);
}

Vec3 FreeColoringData::GetClosestPoint(Vec3 pos) const {
  const PolygonCollider2D* fence = LiveFence();
  if (!fence) return {pos.x, pos.y, 0};
  const Vec2 closest = fence->ClosestPoint({pos.x, pos.y});
  return {closest.x, closest.y, 0};
}

}  // namespace pb
