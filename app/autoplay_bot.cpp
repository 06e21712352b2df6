#include "app/autoplay_bot.h"

#include <vector>

#include "app/game_state_service.h"
#include "content/coloring_service.h"
#include "levels/classic_level_service.h"
#include "pencil/hold_area_ui_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/choose_color_button.h"
#include "ui/choose_coloring_variant_button.h"

namespace pb {
namespace {

// Where the finger holds: the middle of the default 540 x 960 window, away from the colour buttons.
constexpr Vec2 kHoldPoint{270, 480};

// Every component of the type on active objects of the scene, in hierarchy order.
template <class T>
std::vector<T*> FindAll(const Scene& scene) {
  std::vector<T*> found;
  for (const auto& root : scene.roots())
    for (T* component : root->GetComponentsInChildren<T>(false)) found.push_back(component);
  return found;
}

// Whether a person could tap the object now: shown in full and reacting.
bool Tappable(const GameObject& object) {
  const GroupState groups = ResolveGroups(object);
  return object.activeInHierarchy() && groups.interactable && groups.blocksRaycasts && groups.alpha >= 1;
}

// The centre of the object's rectangle in window pixels (from the top left).
std::optional<Vec2> WindowCentre(const GameObject& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
  if (canvas == nullptr) return std::nullopt;
  const Rect screen = rect->ScreenRect();
  const Vec2 centre = screen.center();
  return Vec2{centre.x, static_cast<float>(canvas->TargetSize().height) - centre.y};
}

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, ClassicLevelService& classic, ColoringService& coloring,
                         GameStateService& state, Settings settings)
    : _engine(engine), _classic(classic), _coloring(coloring), _state(state), _settings(settings) {
  // A person sees the colour buttons first and taps one once they have come up.
  _subscriptions += classic.OnShowColorButtons.Subscribe([this] { _colourToTap = true; });
  _subscriptions += _coloring.OnNewColorChosen.Subscribe([this](Color) { _colourToTap = false; });
  _subscriptions += classic.OnLevelPreloaded.Subscribe([this] {
    if (_state.LevelWonState() && _settings.pressNextLevel)
      _framesUntilNextLevel = _settings.framesBeforeNextLevel;
  });
}

std::optional<Vec2> AutoplayBot::ChoiceToTap() const {
  const Scene& scene = _engine.activeScene();
  // The colouring variant comes first when it is asked: letting the game colour when that is free,
  // else colouring by hand.
  ChooseColoringVariantButton* variant = nullptr;
  for (ChooseColoringVariantButton* button : FindAll<ChooseColoringVariantButton>(scene)) {
    if (!Tappable(button->gameObject())) continue;
    const bool freeAuto = button->ColoringVariant == ColoringVariants::autoColoring && !button->ForReward;
    if (freeAuto || (variant == nullptr && button->ColoringVariant == ColoringVariants::free))
      variant = button;
  }
  if (variant != nullptr) return WindowCentre(variant->gameObject());
  for (ChooseColorButton* button : FindAll<ChooseColorButton>(scene))
    if (button->trueColorButton && Tappable(button->gameObject())) return WindowCentre(button->gameObject());
  return std::nullopt;
}

void AutoplayBot::Tap(Vec2 windowPoint) {
  // One finger: the hold is lifted for the tap and pressed again afterwards.
  if (_fingerDown) _engine.pointer().Push({PointerEvent::Kind::up, windowPoint});
  _engine.pointer().Push({PointerEvent::Kind::down, windowPoint});
  _engine.pointer().Push({PointerEvent::Kind::up, windowPoint});
  _fingerDown = false;
}

void AutoplayBot::BeforeFrame() {
  if (_colourToTap) {
    if (const auto point = ChoiceToTap()) {
      Tap(*point);
    } else if (_fingerDown) {
      // The player lifts the finger to look at the colours.
      _engine.pointer().Push({PointerEvent::Kind::up, kHoldPoint});
      _fingerDown = false;
    }
    return;
  }
  const Vec2 centre = kHoldPoint;
  const auto* holdArea = _engine.activeScene().FindComponent<HoldAreaUIController>();
  if (holdArea && (!holdArea->IsHoldingNow() || !_fingerDown)) {
    // A release the game made on its own still needs the finger lifted before the next press.
    if (_fingerDown) _engine.pointer().Push({PointerEvent::Kind::up, centre});
    _engine.pointer().Push({PointerEvent::Kind::down, centre});
    _fingerDown = true;
  }
  if (_framesUntilNextLevel > 0 && --_framesUntilNextLevel == 0) {
    _framesUntilNextLevel = -1;
    _classic.NextLevelClicked();
  }
}

}  // namespace pb
