#include "app/drag_steering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "content/base_path_item.h"
#include "content/free_coloring_data.h"
#include "pencil/base_pencil_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/scene.h"

namespace pb {
namespace {

// A finger covers at most this much of the screen's width per frame, and closes this share of the gap
// between the pencil and where it should go.
constexpr float kMaxStepShare = 0.03f;
constexpr float kGain = 0.3f;

bool Wanted(const std::vector<AreaItem>& cells, std::size_t index, const std::set<std::size_t>& skipped) {
  return !cells[index].Completed && !skipped.contains(index);
}

float SquaredGap(const AreaItem& cell, Vec3 at) {
  const Vec3 gap = cell.Bounds.Center() - at;
  return gap.x * gap.x + gap.y * gap.y;
}

std::size_t Nearest(const std::vector<AreaItem>& cells, Vec3 at, bool wantedOnly,
                    const std::set<std::size_t>& skipped) {
  std::size_t nearest = cells.size();
  float nearestGap = std::numeric_limits<float>::max();
  for (std::size_t index = 0; index < cells.size(); ++index) {
    if (wantedOnly && !Wanted(cells, index, skipped)) continue;
    if (const float gap = SquaredGap(cells[index], at); gap < nearestGap) {
      nearestGap = gap;
      nearest = index;
    }
  }
  return nearest;
}

// The nearest white cell as the crow flies.
std::size_t Target(const std::vector<AreaItem>& cells, Vec3 at, const std::set<std::size_t>& skipped) {
  return Nearest(cells, at, true, skipped);
}

// The cells lie on a square grid inside the area. The way to the nearest white cell goes from cell to
// neighbouring cell (a breadth-first search from the pencil's cell), so that it follows the area's shape
// round its corners instead of running into its border; the answer is the first cell on that way and the
// white cell it leads to.
struct Way {
  std::size_t next, goal;
};
std::optional<Way> NextCellOnTheWay(const std::vector<AreaItem>& cells, Vec3 at,
                                    const std::set<std::size_t>& skipped) {
  const std::size_t start = Nearest(cells, at, false, skipped);
  if (start == cells.size()) return std::nullopt;
  if (Wanted(cells, start, skipped)) return Way{start, start};
  const float side = cells[start].Bounds.max.x - cells[start].Bounds.min.x;
  float step = std::numeric_limits<float>::max();
  for (std::size_t index = 1; index < cells.size(); ++index) {
    const float gap = std::abs(cells[index].Bounds.Center().y - cells[index - 1].Bounds.Center().y);
    if (gap > side * 0.01f) step = std::min(step, gap);
  }
  if (step == std::numeric_limits<float>::max()) step = side;
  const Vec3 origin = cells[0].Bounds.Center();
  const auto key = [&](const AreaItem& cell) {
    const Vec3 c = cell.Bounds.Center();
    return std::pair{static_cast<long>(std::lround((c.x - origin.x) / step)),
                     static_cast<long>(std::lround((c.y - origin.y) / step))};
  };
  std::map<std::pair<long, long>, std::size_t> grid;
  for (std::size_t index = 0; index < cells.size(); ++index) grid.emplace(key(cells[index]), index);

  std::vector<std::size_t> cameFrom(cells.size(), cells.size());
  std::deque<std::size_t> open{start};
  cameFrom[start] = start;
  while (!open.empty()) {
    const std::size_t cell = open.front();
    open.pop_front();
    if (Wanted(cells, cell, skipped)) {
      std::size_t first = cell;
      while (cameFrom[first] != start) first = cameFrom[first];
      return Way{first, cell};
    }
    const auto [x, y] = key(cells[cell]);
    for (long dx = -1; dx <= 1; ++dx)
      for (long dy = -1; dy <= 1; ++dy) {
        const auto neighbour = grid.find({x + dx, y + dy});
        if (neighbour == grid.end() || cameFrom[neighbour->second] != cells.size()) continue;
        cameFrom[neighbour->second] = cell;
        open.push_back(neighbour->second);
      }
  }
  // No white cell is joined to the pencil's: straight for the nearest one.
  const std::size_t nearest = Target(cells, at, skipped);
  if (nearest == cells.size()) return std::nullopt;
  return Way{nearest, nearest};
}

}  // namespace

std::optional<DragStep> NextDragStep(Engine& engine, const BasePathItem& area, Vec2 finger,
                                     const std::set<std::size_t>& skipped) {
  const Camera* camera = Camera::Main(engine);
  const auto* pencil = engine.activeScene().FindComponent<BasePencilController>();
  const FreeColoringData* cells = area.FreeColoringData();
  if (camera == nullptr || pencil == nullptr || cells == nullptr || !cells->AreasCreated())
    return std::nullopt;
  const Vec3 at = pencil->gameObject().transform().Position();
  const std::vector<AreaItem>& all = cells->Areas();
  const std::optional<Way> way = NextCellOnTheWay(all, at, skipped);
  if (!way) return std::nullopt;
  // Screen pixels count from the lower left, the window's from the top left.
  const Vec3 from = camera->WorldToScreenPoint(at);
  const Vec3 to = camera->WorldToScreenPoint(all[way->next].Bounds.Center());
  Vec2 step{(to.x - from.x) * kGain, (from.y - to.y) * kGain};
  const float maxStep = kMaxStepShare * static_cast<float>(camera->TargetSize().width);
  const float length = Length(Vec3{step.x, step.y, 0});
  if (length > maxStep) step = step * (maxStep / length);
  return DragStep{.point = {finger.x + step.x, finger.y + step.y}, .target = way->goal};
}

}  // namespace pb
