/*
 * Subscribes to the pencil service's update event and puts the announced pencil's body, details,
 * shadow and tip sprites on the four renderers. Construct has to have stored the service by the
 * time Start runs, because Start dereferences it.
 */
#include "pencil/pencil_skin_controller.h"

#include <cassert>

#include "collection/pencil_service.h"
#include "pencil/pencil_sprites.h"
#include "platform/container.h"
#include "platform/render/sprite_renderer.h"

namespace pb {

void PencilSkinController::Inject(Container& container) {
  container.Construct(*this, &PencilSkinController::Construct);
}

void PencilSkinController::Construct(PencilService& pencilService) { _pencilService = &pencilService; }

void PencilSkinController::Start() {
  assert(_pencilService && "the pencil skin is made through the container");
  _pencilUpdated = _pencilService->OnPencilUpdated.Subscribe(
      [this](const PencilData& pencil) { OnPencilSkinUpdated(pencil); });
  // Applied directly, so the first look does not depend on a change being announced.
  OnPencilSkinUpdated(_pencilService->CurrentPencil());
}

void PencilSkinController::OnPencilSkinUpdated(const PencilData& pencilData) {
  pencilBody.SetSprite(_sprites.Get(pencilData.GameplayPencilColorBody));
  pencilDetails.SetSprite(_sprites.Get(pencilData.GameplayPencilDetails));
  pencilShadow.SetSprite(_sprites.Get(pencilData.Shadow));
  pencilTip.SetSprite(_sprites.Get(pencilData.PencilTip));
}

}  // namespace pb
