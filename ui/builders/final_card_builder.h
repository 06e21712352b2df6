#pragma once
// The final card's look: a white card with the photograph of the won picture, the invented player's
// avatar and nickname, the reaction phrase and the likes with a heart; it starts hidden.
#include "platform/math.h"

namespace pb {

class FinalCardWindow;
class GameObject;
struct UiLook;

// Adds the card as a child of `parent`, of `size`, its top centre at `position` below the parent's top
// centre (anchor and pivot (0.5, 1)).
FinalCardWindow& BuildFinalCard(GameObject& parent, const UiLook& look, Vec2 size, Vec2 position);

}  // namespace pb
