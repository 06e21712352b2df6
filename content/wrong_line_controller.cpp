/*
 * Follows a point along the wrong path and rebuilds a mesh of dashes up to it. Progress is
 * `_time`, a fraction of the path's length: Move advances it, carries the mask holder to the
 * matching world position and has RevealToMask lay the dashes from the start to there. Init gives
 * the picture and the path the same pose, which lets points computed in the path's space serve
 * directly as mesh vertices. ShowWrongLine starts again from zero.
 */
#include "content/wrong_line_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace pb {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// Curved wrong paths are followed in steps this long.
constexpr float kSampleSpacing = 0.05f;

// Quaternions take half the angle: 90 degrees gives z and w of about 0.707 each.
Quaternion AboutZ(float degrees) {
  const float half = degrees / kRadiansToDegrees / 2;
  return {0, 0, std::sin(half), std::cos(half)};
}

float ClampTime(float time) { return std::max(std::min(time, 0.999f), 0.0f); }

}  // namespace

WrongLineController::WrongLineController(MeshRenderer& stroke, Transform& wrongPathTransform,
                                         BezierPath wrongPath, Transform& maskHolder, DashPattern pattern)
    : _spriteRenderer(stroke),
      _wrongPathTransform(wrongPathTransform),
      _wrongPath(std::move(wrongPath)),
      _maskHolder(maskHolder),
      _pattern(pattern) {
  // Hidden from the start: a path item may show everything under it long before its line goes wrong.
  if (!_spriteRenderer.mesh) _spriteRenderer.mesh = std::make_shared<Mesh>();
  SetMaskEnabled(false);
}

void WrongLineController::Init(const BezierPath& mainPath) {
  _time = 0;
  Transform& own = gameObject().transform();
  own.localPosition = {};
  own.localRotation = {};
  // Point and heading are both taken just short of the end: at 9.99 on a path of length 10.
  const float end = 0.999f * mainPath.Length();
  const Vec2 point = mainPath.PointAtDistance(end);
  const Vec2 direction = mainPath.DirectionAtDistance(end);
  const Quaternion heading = AboutZ(std::atan2(direction.y, direction.x) * kRadiansToDegrees);
  for (Transform* placed : {&_spriteRenderer.gameObject().transform(), &_wrongPathTransform}) {
    placed->localPosition = {point.x, point.y, 0};
    placed->localRotation = heading;
  }
}

float WrongLineController::PathLength() const { return _wrongPath.Length(); }

// Changes the stored time alone; the mask holder and the dashes stay where they were until the
// next Move, which goes on from this time.
void WrongLineController::SetSegmentTime(float time) { _time = ClampTime(time); }

Vec3 WrongLineController::CurrentPos() const {
  const Vec2 point = _wrongPath.PointAtDistance(_time * PathLength());
  return _wrongPathTransform.TransformPoint({point.x, point.y, 0});
}

void WrongLineController::Move(float time) {
  // The time must change first, as both CurrentPos and RevealToMask work from it.
  _time = ClampTime(_time + time);
  _maskHolder.SetPosition(CurrentPos());
  RevealToMask();
}

void WrongLineController::ShowWrongLine() {
  _maskHolder.localPosition = {};
  _time = 0;
  SetMaskEnabled(true);
  // At time 0 this builds an empty mesh, which clears the dashes of an earlier showing.
  RevealToMask();
}

void WrongLineController::HideWrongLine() {
  SetMaskEnabled(false);
  _time = 0;
}

void WrongLineController::SetMaskEnabled(bool enabled) {
  _maskEnabled = enabled;
  _spriteRenderer.SetEnabled(enabled);
}

void WrongLineController::RevealToMask() {
  // The mask holder only ever stands on the wrong path: at its start, or where Move put it.
  _revealed = _time * PathLength();
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
  const float halfWidth = _pattern.width / 2;
  // The lower bound keeps `start` advancing when dash and gap add up to zero; the loop would not
  // end otherwise.
  const float period = std::max(_pattern.dash + _pattern.gap, 1e-3f);
  for (float start = 0; start < _revealed; start += period) {
    // With the default pattern and 0.7 revealed, the dashes run from 0 to 0.3 and from 0.48 to
    // 0.7, the second one cut short.
    const float end = std::min(start + _pattern.dash, _revealed);
    const int steps = std::max(1, static_cast<int>(std::ceil((end - start) / kSampleSpacing)));
    for (int i = 0; i <= steps; ++i) {
      const float distance = start + (end - start) * static_cast<float>(i) / static_cast<float>(steps);
      const Vec2 point = _wrongPath.PointAtDistance(distance);
      const Vec2 along = _wrongPath.DirectionAtDistance(distance);
      const Vec2 across = Vec2{-along.y, along.x} * halfWidth;
      // The dash picture spans one whole dash; a dash cut by the mask shows only its first part.
      const float u = (distance - start) / _pattern.dash;
      // Joins the previous pair of vertices to the pair added just below, so `base` is taken
      // before they go in. With 4 vertices present, `base` is 2 and the triangles are 2-4-3 and
      // 3-4-5. A dash's first pair joins nothing, which leaves the gap open.
      if (i > 0) {
        const auto base = static_cast<std::uint32_t>(positions.size()) - 2;
        indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
      }
      const Vec2 left = point + across, right = point - across;
      positions.insert(positions.end(), {{left.x, left.y, 0}, {right.x, right.y, 0}});
      uvs.insert(uvs.end(), {{u, 1}, {u, 0}});
    }
  }
  Mesh& mesh = *_spriteRenderer.mesh;
  mesh.SetPositions(std::move(positions));
  mesh.SetUvs(std::move(uvs));
  mesh.SetIndices(std::move(indices));
}

}  // namespace pb
