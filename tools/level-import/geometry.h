#pragma once
// Plane geometry of the importer, in double precision: points, affine maps, boxes and cubic Bezier
// outlines as SVG describes them (subpaths of cubic segments; lines and arcs are turned into cubics).
#include <algorithm>
#include <cmath>
#include <vector>

namespace pb::level_import {

struct Point {
  double x = 0, y = 0;
  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Point, Point) = default;
};

inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double Length(Point a) { return std::hypot(a.x, a.y); }
inline double Distance(Point a, Point b) { return Length(a - b); }
constexpr Point Lerp(Point a, Point b, double t) { return a + (b - a) * t; }

// x' = a x + c y + e, y' = b x + d y + f: SVG's matrix(a b c d e f).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  constexpr Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  constexpr double Determinant() const { return a * d - b * c; }
  // How much the map scales lengths on average: the square root of its area scale.
  double MeanScale() const { return std::sqrt(std::abs(Determinant())); }
  // outer * inner applies inner first.
  friend constexpr Affine operator*(const Affine& outer, const Affine& inner) {
    return {outer.a * inner.a + outer.c * inner.b,           outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,           outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.e + outer.c * inner.f + outer.e, outer.b * inner.e + outer.d * inner.f + outer.f};
  }
  friend constexpr bool operator==(const Affine&, const Affine&) = default;
};

// An axis-aligned box; an empty box (nothing added yet) has min above max.
struct Box {
  Point min{1, 1};
  Point max{-1, -1};

  bool Empty() const { return min.x > max.x || min.y > max.y; }
  double Width() const { return Empty() ? 0 : max.x - min.x; }
  double Height() const { return Empty() ? 0 : max.y - min.y; }
  Point Center() const { return (min + max) * 0.5; }
  void Add(Point p) {
    if (Empty()) {
      min = max = p;
      return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
};

// One cubic segment; it starts where the previous one (or the subpath) ends.
struct Cubic {
  Point c1, c2, end;
};

struct Subpath {
  Point start;
  std::vector<Cubic> segments;
  bool closed = false;  // ended by Z: the last segment returns to start

  Point End() const { return segments.empty() ? start : segments.back().end; }
};

using PathGeometry = std::vector<Subpath>;

// A straight segment as a cubic, controls at a third and two thirds.
inline Cubic LineCubic(Point from, Point to) {
  return {Lerp(from, to, 1.0 / 3), Lerp(from, to, 2.0 / 3), to};
}

Subpath Transformed(const Subpath& subpath, const Affine& map);
PathGeometry Transformed(const PathGeometry& geometry, const Affine& map);
// The box around every anchor and control point: it holds the curve itself.
Box ControlBounds(const PathGeometry& geometry);

}  // namespace pb::level_import
