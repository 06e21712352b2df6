#pragma once
// The road along a path: a strip of triangles whose vertices know how far along the path they lie, so a
// shader can reveal the line up to the pencil's progress.
#include <cstdint>
#include <vector>

#include "platform/bezier_path.h"
#include "platform/math.h"

namespace pb {

struct StripMesh {
  std::vector<Vec3> positions;
  // x: the fraction of the path's length; y: 0 on the left edge of travel, 1 on the right.
  std::vector<Vec2> uvs;
  // Distance along the path ÷ the path's length: 0 at the start, 1 at the end.
  std::vector<float> fractions;
  // Counter-clockwise triangles, three indices each.
  std::vector<std::uint32_t> indices;
};

// Two vertices, ± width / 2 across the direction of travel, at distances 0, spacing, 2 spacing, ... and
// exactly at the length. An empty or zero-length path gives an empty mesh.
StripMesh BuildStripMesh(const BezierPath& path, float width, float spacing = 0.05f);

}  // namespace pb
