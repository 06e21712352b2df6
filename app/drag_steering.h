#pragma once
// How a player's dragging finger moves to colour what is still white of an area: a finger's step at a
// time towards the nearest part not yet coloured, steered by where the pencil is seen to be.
#include <optional>

#include "platform/math.h"

namespace pb {

class BasePathItem;
class Engine;

// The finger's next point in window pixels (from the top left), or none when there is nothing to steer
// by yet (no camera, no pencil, no area cells). The point may lie outside the window: the finger has
// then run out of glass and must be lifted and put down again.
std::optional<Vec2> NextDragPoint(Engine& engine, const BasePathItem& area, Vec2 finger);

}  // namespace pb
