#pragma once
// How a player's dragging finger moves to colour what is still white of an area: a finger's step at a
// time towards the nearest part not yet coloured, steered by where the pencil is seen to be.
#include <cstddef>
#include <optional>
#include <set>

#include "platform/math.h"

namespace pb {

class BasePathItem;
class Engine;

struct DragStep {
  Vec2 point;          // the finger's next point in window pixels (from the top left)
  std::size_t target;  // the index of the white area cell the finger heads for
};

// The finger's next step on the way, from cell to neighbouring cell, to the nearest white cell that is not
// in `skipped` (cells a player has
// given up reaching, such as one the pencil's fence keeps it from), or none when there is nothing to
// steer by (no camera, no pencil, no area cells, no cell left). The point may lie outside the window: the
// finger has then run out of glass and must be lifted and put down again.
std::optional<DragStep> NextDragStep(Engine& engine, const BasePathItem& area, Vec2 finger,
                                     const std::set<std::size_t>& skipped);

}  // namespace pb
