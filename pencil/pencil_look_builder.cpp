/*
 * Builds the pencil's picture from child objects and passes their renderers to the controller that
 * dresses them.
 */
#include "pencil/pencil_look_builder.h"

#include "pencil/pencil_skin_controller.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace pb {

PencilSkinController& AddPencilLook(GameObject& pencil, PencilSprites sprites) {
  int order = kPencilSortingOrder;
  auto part = [&pencil, &order](const char* name) -> SpriteRenderer& {
    auto& renderer = pencil.CreateChild(name).AddComponent<SpriteRenderer>();
    renderer.sortingOrder = order++;
    return renderer;
  };
  // Creation order decides what covers what: shadow gets 30000, body 30001, details 30002 and tip
  // 30003.
  SpriteRenderer& shadow = part("Shadow");
  SpriteRenderer& body = part("Body");
  SpriteRenderer& details = part("Details");
  SpriteRenderer& tip = part("Tip");
  return pencil.AddComponent<PencilSkinController>(body, details, shadow, tip, std::move(sprites));
}

}  // namespace pb
