#pragma once
// Flattened outlines: curves turned into polylines, rings (closed polylines) simplified, joined into the
// single polygon a colouring path carries, and measured (containment, scanlines, distances).
#include <utility>
#include <vector>

#include "tools/level-import/geometry.h"

namespace pb::level_import {

using Polyline = std::vector<Point>;
using Ring = std::vector<Point>;  // closed implicitly: the last point joins the first

// The subpath as a polyline whose chords stay within tolerance of the curve; starts with its start.
Polyline FlattenSubpath(const Subpath& subpath, double tolerance);
double PolylineLength(const Polyline& points);
Box BoundsOf(const std::vector<Point>& points);

// Every subpath as a filled ring (a fill closes open subpaths), repeated points removed; rings that
// enclose nothing (fewer than three distinct points) are dropped.
std::vector<Ring> FillRings(const PathGeometry& geometry, double tolerance);
// Positive for one winding, negative for the other.
double SignedArea(const Ring& ring);
// Drops points that lie within tolerance of the line through their neighbours (Douglas-Peucker).
Ring SimplifyRing(const Ring& ring, double tolerance);
// One ring whose even-odd inside is the even-odd inside of all the rings together: each further ring is
// spliced in through a cut to its nearest point, walked there and back, so the cuts enclose nothing.
Ring JoinRings(std::vector<Ring> rings);

// Even-odd rule; points on the outline count as inside, as the game's polygon does.
bool ContainsEvenOdd(const Ring& ring, Point point);
// Where the horizontal line at y is inside the ring (even-odd): sorted, disjoint [from, to] x intervals.
std::vector<std::pair<double, double>> HorizontalIntervals(const Ring& ring, double y);
// The distance from the point to the polyline (to the ring's outline when closed).
double DistanceToPolyline(const Polyline& points, Point point, bool closed);

}  // namespace pb::level_import
