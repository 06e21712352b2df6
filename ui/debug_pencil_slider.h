#pragma once
// The debug menu's pencil stepper: the current pencil's gallery picture between a previous and a next
// button; the picture follows every change of the current pencil, from wherever it comes.
#include <memory>

#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/render/geometry_types.h"

namespace pb {

class Button;
class Container;
class PencilService;
class PencilSprites;
class Texture;
class UIImageElement;
struct PencilData;

class DebugPencilSlider final : public Component {
 public:
  // Authored. A pencil without a gallery picture shows the picture's authored look.
  UIImageElement* pencilIcon = nullptr;
  Button* leftButton = nullptr;
  Button* rightButton = nullptr;

  void Inject(Container& container) override;
  void Construct(PencilService& pencilService);
  void OnCreate() override;

 private:
  void ShowIcon(const PencilData& pencil);

  PencilService* _pencilService = nullptr;
  PencilSprites* _sprites = nullptr;
  // The picture's authored look and box: pictures are fitted into the box, keeping their proportions.
  std::shared_ptr<Texture> _placeholderTexture;
  IntRect _placeholderRect{};
  Color _placeholderColor{};
  Vec2 _iconBox{};
  SubscriptionBag _subscriptions;
};

}  // namespace pb
