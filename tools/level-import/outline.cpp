/*
 * Turns cubic outlines into lists of points and answers questions about them: length, bounds,
 * area, containment and distance. Curves enter through FlattenSubpath, and FillRings builds on it
 * to get the closed shapes of a fill. A ring does not repeat its first point at the end; loops
 * that start with previous at the last index supply the closing edge. JoinRings links several
 * rings by bridges walked there and back, which cancel out in SignedArea and in the even-odd
 * functions.
 */
#include "tools/level-import/outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pb::level_import {
namespace {

// Limits the points one curve can add. A curve that would need more pieces gets this many, and the
// tolerance may then be exceeded.
constexpr int kMaxPiecesPerCurve = 256;

double DistanceToSegment(Point point, Point from, Point to) {
  const Point edge = to - from;
  const double squaredLength = Dot(edge, edge);
  // A segment without length has no direction to project on, and the division below would be by
  // zero.
  if (squaredLength <= 0) return Distance(point, from);
  const double along = std::clamp(Dot(point - from, edge) / squaredLength, 0.0, 1.0);
  return Distance(point, from + edge * along);
}

Point CubicPoint(Point p0, const Cubic& c, double t) {
  const double u = 1 - t;
  return p0 * (u * u * u) + c.c1 * (3 * u * u * t) + c.c2 * (3 * u * t * t) + c.end * (t * t * t);
}

// Chords of n equal parameter steps stay within (3/4) max|second difference| / n^2 of a cubic.
int PiecesFor(Point p0, const Cubic& c, double tolerance) {
  // These are the second differences at both ends of the control polygon. With a bend of 12 and a
  // tolerance of 0.1, 0.75 * 12 / 0.1 = 90, whose root is about 9.49, so the curve gets 10 pieces.
  const double bend = std::max(Length(p0 - c.c1 * 2 + c.c2), Length(c.c1 - c.c2 * 2 + c.end));
  // Written as a negation so that a NaN bend also ends here, before the conversion to int.
  if (!(bend > 0)) return 1;
  const double pieces = std::ceil(std::sqrt(0.75 * bend / tolerance));
  return static_cast<int>(std::clamp(pieces, 1.0, double{kMaxPiecesPerCurve}));
}

// Looks only at the point just before, so an outline may still come back to an earlier point.
void AppendDistinct(std::vector<Point>& points, Point point) {
  if (points.empty() || points.back() != point) points.push_back(point);
}

}  // namespace

Polyline FlattenSubpath(const Subpath& subpath, double tolerance) {
  Polyline points{subpath.start};
  Point previous = subpath.start;
  for (const Cubic& segment : subpath.segments) {
    const int pieces = PiecesFor(previous, segment, tolerance);
    for (int i = 1; i < pieces; ++i)
      AppendDistinct(points, CubicPoint(previous, segment, double(i) / pieces));
    // The stored end is used instead of a computed one, so anchors stay exact and a closed outline
    // can match its start by plain equality.
    AppendDistinct(points, segment.end);
    previous = segment.end;
  }
  return points;
}

double PolylineLength(const Polyline& points) {
  double length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

Box BoundsOf(const std::vector<Point>& points) {
  Box box;
  for (const Point point : points) box.Add(point);
  return box;
}

std::vector<Ring> FillRings(const PathGeometry& geometry, double tolerance) {
  std::vector<Ring> rings;
  for (const Subpath& subpath : geometry) {
    Ring ring = FlattenSubpath(subpath, tolerance);
    while (ring.size() > 1 && ring.back() == ring.front()) ring.pop_back();
    // Fewer than three points, or points on one line, enclose nothing to fill.
    if (ring.size() >= 3 && SignedArea(ring) != 0) rings.push_back(std::move(ring));
  }
  return rings;
}

// Sums cross products along the edges. The rectangle (0,0), (2,0), (2,1), (0,1) gives twice = 4
// and an area of 2; the same points in reverse order give -2.
double SignedArea(const Ring& ring) {
  double twice = 0;
  for (std::size_t i = 0, previous = ring.size() - 1; i < ring.size(); previous = i++) {
    twice += ring[previous].x * ring[i].y - ring[i].x * ring[previous].y;
  }
  return twice / 2;
}

// Ramer-Douglas-Peucker simplification with its own stack of spans instead of recursion. The
// points that remain are points of the input in their old order.
Ring SimplifyRing(const Ring& ring, double tolerance) {
  if (ring.size() <= 4) return ring;
  // Split at the point farthest from the first, then simplify both halves as open polylines.
  std::size_t far = 0;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    if (Distance(ring[i], ring[0]) > Distance(ring[far], ring[0])) far = i;
  }
  std::vector<bool> keep(ring.size(), false);
  keep[0] = keep[far] = true;
  // The second span ends one past the last index, which the modulo below turns into point 0, so
  // the closing edge is simplified too.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, far}, {far, ring.size()}};
  while (!spans.empty()) {
    const auto [from, to] = spans.back();
    spans.pop_back();
    const Point a = ring[from];
    const Point b = ring[to % ring.size()];
    // Stays at -1 when a span has no points between its ends, so such a span is not split for a
    // tolerance of 0 or more.
    double farthest = -1;
    std::size_t index = from;
    for (std::size_t i = from + 1; i < to; ++i) {
      const double distance = DistanceToSegment(ring[i], a, b);
      if (distance > farthest) {
        farthest = distance;
        index = i;
      }
    }
    if (farthest > tolerance) {
      keep[index] = true;
      spans.emplace_back(from, index);
      spans.emplace_back(index, to);
    }
  }
  Ring simplified;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (keep[i]) simplified.push_back(ring[i]);
  }
  // A ring that would collapse to fewer than three points is returned unsimplified.
  return simplified.size() >= 3 ? simplified : ring;
}

Ring JoinRings(std::vector<Ring> rings) {
  if (rings.empty()) return {};
  // The largest ring is the base; the others join it largest first, each through its leftmost point.
  std::sort(rings.begin(), rings.end(),
            [](const Ring& a, const Ring& b) { return std::abs(SignedArea(a)) > std::abs(SignedArea(b)); });
  Ring joined = std::move(rings.front());
  for (std::size_t r = 1; r < rings.size(); ++r) {
    const Ring& ring = rings[r];
    const std::size_t entry = static_cast<std::size_t>(
        std::min_element(ring.begin(), ring.end(), [](Point a, Point b) { return a.x < b.x; }) -
        ring.begin());
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < joined.size(); ++i) {
      if (Distance(joined[i], ring[entry]) < Distance(joined[nearest], ring[entry])) nearest = i;
    }
    // Walks the joined ring to the nearest point, crosses to the entry, goes round the whole ring
    // back to the entry and returns to the nearest point. Both bridge ends appear twice: 4 points
    // joined with 3 give 4 + 3 + 2 = 9.
    Ring spliced(joined.begin(), joined.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
    for (std::size_t k = 0; k <= ring.size(); ++k) spliced.push_back(ring[(entry + k) % ring.size()]);
    spliced.insert(spliced.end(), joined.begin() + static_cast<std::ptrdiff_t>(nearest), joined.end());
    joined = std::move(spliced);
  }
  return joined;
}

bool ContainsEvenOdd(const Ring& ring, Point point) {
  if (ring.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, previous = ring.size() - 1; i < ring.size(); previous = i++) {
    const Point a = ring[previous];
    const Point b = ring[i];
    // Points on the edge count as inside. They are settled first because the crossing count below
    // could put them on either side.
    if (DistanceToSegment(point, a, b) <= 1e-9) return true;
    // Only an edge with one end above this y and the other not above it counts. That skips
    // horizontal edges, so the division is never by zero, and an outline passing through a vertex
    // at this height is counted once.
    if ((a.y > point.y) != (b.y > point.y)) {
      const double crossing = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (point.x < crossing) inside = !inside;
    }
  }
  return inside;
}

std::vector<std::pair<double, double>> HorizontalIntervals(const Ring& ring, double y) {
  std::vector<double> crossings;
  for (std::size_t i = 0, previous = ring.size() - 1; i < ring.size(); previous = i++) {
    const Point a = ring[previous];
    const Point b = ring[i];
    if ((a.y > y) != (b.y > y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(crossings.begin(), crossings.end());
  std::vector<std::pair<double, double>> intervals;
  // A closed ring crosses a height an even number of times, so the sorted crossings pair up into
  // inside stretches. Crossings 0, 3, 3, 10, where a bridge is met twice at 3, give (0, 3) and (3,
  // 10).
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
    if (crossings[i + 1] > crossings[i]) intervals.emplace_back(crossings[i], crossings[i + 1]);
  }
  return intervals;
}

double DistanceToPolyline(const Polyline& points, Point point, bool closed) {
  // Infinity lets a caller taking the minimum over several polylines pass over an empty one.
  if (points.empty()) return std::numeric_limits<double>::infinity();
  double nearest = Distance(point, points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    nearest = std::min(nearest, DistanceToSegment(point, points[i - 1], points[i]));
  }
  // With two points the closing edge would be the segment already measured.
  if (closed && points.size() > 2)
    nearest = std::min(nearest, DistanceToSegment(point, points.back(), points.front()));
  return nearest;
}

}  // namespace pb::level_import
