#pragma once
// Dresses the pencil on the paper in the sprites of the pencil the player has chosen, and again whenever
// another one is chosen.
#include "pencil/pencil_sprites.h"
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class Container;
class PencilService;
struct PencilData;

class PencilSkinController : public Component {
 public:
  PencilSkinController(SpriteRenderer& pencilBodyRenderer, SpriteRenderer& pencilDetailsRenderer,
                       SpriteRenderer& pencilShadowRenderer, SpriteRenderer& pencilTipRenderer,
                       PencilSprites sprites)
      : pencilBody(pencilBodyRenderer),
        pencilDetails(pencilDetailsRenderer),
        pencilShadow(pencilShadowRenderer),
        pencilTip(pencilTipRenderer),
        _sprites(std::move(sprites)) {}

  void Inject(Container& container) override;
  void Construct(PencilService& pencilService);
  // Follows the chosen pencil and puts the current one on at once.
  void Start() override;

  void OnPencilSkinUpdated(const PencilData& pencilData);

  SpriteRenderer& pencilBody;
  SpriteRenderer& pencilDetails;
  SpriteRenderer& pencilShadow;
  SpriteRenderer& pencilTip;

 private:
  PencilSprites _sprites;
  PencilService* _pencilService = nullptr;
  Subscription _pencilUpdated;
};

}  // namespace pb
