#pragma once
// The pencil's looks on the rig: four sprite renderers, shadow under body under details under tip, all
// placed at the pencil's point (the pictures' pivot is the tip), dressed by a PencilSkinController.
#include "pencil/pencil_sprites.h"

namespace pb {

class GameObject;
class PencilSkinController;

// Draw orders of the pencil's parts: above everything of a level.
inline constexpr int kPencilSortingOrder = 30000;

PencilSkinController& AddPencilLook(GameObject& pencil, PencilSprites sprites);

}  // namespace pb
