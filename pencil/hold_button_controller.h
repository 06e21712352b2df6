#pragma once
// The hold button of the automatic colouring variant: while it is held (and the hold area too) the game
// colours an area along its route. A press that began on the button keeps holding when the finger
// slides off it.
//
// The button reads the pointer itself, every frame, against the screen rectangle its image had when the
// scene started; its image takes no presses, so that the same press also reaches the hold area beneath.
// It exists from the first choice of a colouring variant on, shows at each colouring stage while the
// automatic variant is chosen, and hides at every reset between paths or levels and at a win.
#include <optional>

#include "levels/level_mode.h"
#include "platform/events.h"
#include "platform/ui/ui_rect.h"
#include "ui/base_window_controller.h"

namespace pb {

class BasePathItem;
class ClassicLevelService;
class Container;
class GameStateService;
class UIGraphic;

class HoldButtonController : public BaseWindowController {
 public:
  static constexpr float kPressedScale = 0.95f;

  // The button's picture; its rectangle is the hit area.
  UIGraphic* _image = nullptr;

  bool IsHoldingNow() const { return _isHoldingNow; }

  void Inject(Container& container) override;
  void Construct(GameStateService& gameStateService, ClassicLevelService& classicLevelService);
  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  // The image's rectangle in window pixels (from the top left, like the pointer); once.
  void SetBounds();
  void OnColoringVariantChanged(ColoringVariants variant);
  void OnColoringStageStarted(BasePathItem& path);
  void ResetData();
  void SetScale(float scale);

  GameStateService* _gameStateService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  ColoringVariants ColoringVariant = ColoringVariants::autoColoring;
  bool _isHoldingNow = false;
  // The finger has been on the button during the current press.
  bool holding = false;
  std::optional<Rect> _bounds;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
