/*
 * Turns the pointer's state into a held flag every frame and shows or hides the button as
 * colouring proceeds. Events of the game state and level services, subscribed to in OnCreate,
 * choose the variant, show the button and clear the hold, while Update tests the pointer against
 * the rectangle measured in Start. Inject has to come before OnCreate, which uses both services
 * without a null check.
 */
#include "pencil/hold_button_controller.h"

#include <cassert>

#include "app/game_state_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace pb {

void HoldButtonController::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &HoldButtonController::Construct);
}

void HoldButtonController::Construct(GameStateService& gameStateService, ClassicLevelService& classic) {
  _gameStateService = &gameStateService;
  classicLevelService = &classic;
}

void HoldButtonController::OnCreate() {
  BaseWindowController::OnCreate();
  _subscriptions += _gameStateService->OnColoringVariantChanged.Subscribe(
      [this](ColoringVariants variant) { OnColoringVariantChanged(variant); });
  _subscriptions += classicLevelService->OnResetDataBetweenLevels.Subscribe([this] { ResetData(); });
  _subscriptions += classicLevelService->OnResetDataBetweenPath.Subscribe([this] { ResetData(); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { ResetData(); });
  _subscriptions += classicLevelService->OnColoringStageStarted.Subscribe(
      [this](BasePathItem& path) { OnColoringStageStarted(path); });
}

void HoldButtonController::Start() {
  SetBounds();
  // The subscriptions made in OnCreate outlive this, so the first choice of a variant can switch
  // the object on again.
  gameObject().SetActive(false);
}

void HoldButtonController::SetBounds() {
  assert(_image != nullptr && "the hold button needs its image");
  const Canvas* canvas = _image != nullptr ? _image->rectTransform().canvas() : nullptr;
  if (canvas == nullptr) return;
  const Rect screen = _image->rectTransform().ScreenRect();
  const auto height = static_cast<float>(canvas->TargetSize().height);
  // Turns y over from bottom-up to top-down, which swaps the edges: with a height of 1000, a span
  // of 100 to 300 becomes 700 to 900.
  _bounds = Rect::MinMax({screen.xMin(), height - screen.yMax()}, {screen.xMax(), height - screen.yMin()});
}

void HoldButtonController::OnColoringVariantChanged(ColoringVariants variant) {
  gameObject().SetActive(true);
  ColoringVariant = variant;
}

void HoldButtonController::OnColoringStageStarted(BasePathItem& /*path*/) {
  if (gameObject().activeInHierarchy() && ColoringVariant == ColoringVariants::autoColoring) Show();
}

void HoldButtonController::ResetData() {
  _isHoldingNow = false;
  Hide();
}

void HoldButtonController::Update() {
  const PointerInput& pointer = engine().pointer();
  if (!pointer.IsDown()) {
    holding = false;
    SetScale(1);
    _isHoldingNow = false;
    return;
  }
  // Only the present position counts, so a finger that went down elsewhere and slides onto the
  // button starts a hold too. Without bounds no hold can start.
  if (_bounds && _bounds->Contains(pointer.Position())) {
    SetScale(kPressedScale);
    _isHoldingNow = true;
    holding = true;
    return;
  }
  SetScale(1);
  // A press that has been on the button keeps holding when the finger slides off it.
  if (!holding) _isHoldingNow = false;
}

void HoldButtonController::SetScale(float scale) {
  gameObject().transform().localScale = {scale, scale, scale};
}

}  // namespace pb
