#pragma once
// The area grid of a colouring path: square cells laid over the area's outline, marked as the free
// pencil passes over them, and the fence the free pencil must stay inside.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/polygon.h"
#include "platform/render/geometry_types.h"

namespace pb {

class BasePathItem;
class Transform;

// An outline fixed to a scene object: point tests take world points and follow the object's moves.
class PolygonCollider2D {
 public:
  PolygonCollider2D(const Transform& owner, Polygon localShape);

  bool enabled = true;

  const Polygon& LocalShape() const { return _shape; }
  bool Contains(Vec2 world) const;
  // The nearest point of the outline, in world space.
  Vec2 ClosestPoint(Vec2 world) const;
  // The world box around the outline's corners.
  Box2 WorldBounds() const;

 private:
  Vec2 ToLocal(Vec2 world) const;
  Vec2 ToWorld(Vec2 local) const;

  const Transform* _owner;
  Polygon _shape;
};

// One cell of the grid.
struct AreaItem {
  BoundingBox Bounds;  // world space
  bool Completed = false;
};

class FreeColoringData : public Component {
 public:
  // Share of the cells that must be completed.
  static constexpr float winCoef = 1;
  float step = 0.4f;  // grid spacing, world units
  float size = 2;     // side of a cell's box, world units

  // Takes the area's outline from the path item (or, without one, the box of its picture).
  void Init(BasePathItem& pathItem);
  // Builds the cells, once, in the world coordinates of this moment, and chooses the fence.
  void SetAreas(BasePathItem& pathItem);
  void OnStarted();
  void OnFinished();
  // Clears every cell's mark; the count is zeroed by the next start.
  void ResetData();
  // Marks the cells whose box holds the point.
  void CheckTrueAreas(BasePathItem& pathItem, Vec2 pos);

  bool IsAreasCompleted() const;
  int CompletedAreas() const { return _completedAreas; }
  int WinAreasCount() const { return _winAreasCount; }
  const std::vector<AreaItem>& Areas() const { return _areas; }
  bool AreasCreated() const { return _areasCreated; }

  // Without a live fence (before the cells exist, after the path ends, an area without an outline) every
  // point counts as inside.
  bool PointInBorder(Vec2 point) const;
  // The fence's nearest point with z 0; the point itself without a live fence.
  Vec3 GetClosestPoint(Vec3 pos) const;

  const PolygonCollider2D* PolygonForAreas() const { return _polygonForAreas.get(); }
  const PolygonCollider2D* BorderPolygon() const { return _borderPolygon; }

 private:
  void CreateAreas(const BasePathItem& pathItem, const PolygonCollider2D& outline);
  void CreateBorder(BasePathItem& pathItem);
  const PolygonCollider2D* LiveFence() const;

  std::unique_ptr<PolygonCollider2D> _polygonForAreas;
  std::unique_ptr<PolygonCollider2D> _overridenPolygon;
  PolygonCollider2D* _borderPolygon = nullptr;  // one of the two above
  std::vector<AreaItem> _areas;
  bool _areasCreated = false;
  int _winAreasCount = 0;
  int _completedAreas = 0;
};

}  // namespace pb
