/*
 * Applies an affine map to outlines point by point and boxes them by their points, which works
 * because an affine map of a cubic's anchor and control points gives the mapped curve itself.
 */
#include "tools/level-import/geometry.h"

namespace pb::level_import {

Subpath Transformed(const Subpath& subpath, const Affine& map) {
  Subpath result{map.Apply(subpath.start), {}, subpath.closed};
  result.segments.reserve(subpath.segments.size());
  for (const Cubic& segment : subpath.segments) {
    result.segments.push_back({map.Apply(segment.c1), map.Apply(segment.c2), map.Apply(segment.end)});
  }
  return result;
}

PathGeometry Transformed(const PathGeometry& geometry, const Affine& map) {
  PathGeometry result;
  result.reserve(geometry.size());
  for (const Subpath& subpath : geometry) result.push_back(Transformed(subpath, map));
  return result;
}

// Geometry with no subpaths gives the empty box, whose width and height read as 0.
Box ControlBounds(const PathGeometry& geometry) {
  Box box;
  for (const Subpath& subpath : geometry) {
    box.Add(subpath.start);
    for (const Cubic& segment : subpath.segments) {
      box.Add(segment.c1);
      box.Add(segment.c2);
      box.Add(segment.end);
    }
  }
  return box;
}

}  // namespace pb::level_import
