#include "tools/level-import/coloring_route.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace pb::level_import {
namespace {

struct Stroke {
  double from = 0, to = 0;  // along the scan direction
  bool used = false;
};

// Each scanline's inside intervals, shortened at both ends so the pencil stays off the outline.
std::vector<std::vector<Stroke>> ScanStrokes(const Ring& outline, const Box& bounds, int count,
                                             double spacing) {
  std::vector<std::vector<Stroke>> lines(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double y = bounds.min.y + spacing * (i + 0.5);
    for (const auto& [from, to] : HorizontalIntervals(outline, y)) {
      const double inset = std::min(spacing * 0.3, (to - from) * 0.25);
      lines[static_cast<std::size_t>(i)].push_back({from + inset, to - inset});
    }
  }
  return lines;
}

bool Overlap(const Stroke& a, const Stroke& b) { return a.from <= b.to && b.from <= a.to; }

}  // namespace

ColoringRoute PlanColoringRoute(const Ring& outline, double targetSpacing, int maxStrokes) {
  assert(outline.size() >= 3 && targetSpacing > 0 && maxStrokes >= 1 &&
         "a route needs an area and a spacing");
  const Box original = BoundsOf(outline);
  // Scan along the longer side: fewer turns. Work with horizontal scanlines by swapping x and y.
  const bool swap = original.Height() > original.Width();
  Ring ring = outline;
  if (swap) {
    for (Point& p : ring) std::swap(p.x, p.y);
  }
  const Box bounds = BoundsOf(ring);
  const int count = std::clamp(static_cast<int>(std::lround(bounds.Height() / targetSpacing)), 1, maxStrokes);
  const double spacing = bounds.Height() / count;
  std::vector<std::vector<Stroke>> lines = ScanStrokes(ring, bounds, count, spacing);

  Polyline route;
  auto add = [&](double along, int line) {
    const double y = bounds.min.y + spacing * (line + 0.5);
    const Point p = swap ? Point{y, along} : Point{along, y};
    if (route.empty() || route.back() != p) route.push_back(p);
  };
  // Runs: start at the lowest unused stroke, then keep to an overlapping unused stroke on the next line,
  // alternating direction.
  for (int startLine = 0; startLine < count; ++startLine) {
    for (Stroke& first : lines[static_cast<std::size_t>(startLine)]) {
      if (first.used) continue;
      Stroke* stroke = &first;
      bool forward = true;
      for (int line = startLine; stroke != nullptr; ++line) {
        stroke->used = true;
        add(forward ? stroke->from : stroke->to, line);
        add(forward ? stroke->to : stroke->from, line);
        forward = !forward;
        Stroke* next = nullptr;
        if (line + 1 < count) {
          for (Stroke& candidate : lines[static_cast<std::size_t>(line + 1)]) {
            if (!candidate.used && Overlap(*stroke, candidate)) {
              next = &candidate;
              break;
            }
          }
        }
        stroke = next;
      }
    }
  }
  if (route.size() < 2) {
    // The scanlines found nothing to cover (an outline thinner than float rounding): cross the middle.
    const Point center = original.Center();
    const double half = std::max(original.Width(), original.Height()) / 2;
    const Point offset = swap ? Point{0, std::max(half, 1e-3)} : Point{std::max(half, 1e-3), 0};
    route = {center - offset, center + offset};
  }
  return {route, spacing};
}

}  // namespace pb::level_import
