#include "app/autoplay_bot.h"

#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "pencil/hold_area_ui_controller.h"
#include "platform/engine.h"

namespace pb {

AutoplayBot::AutoplayBot(Engine& engine, ClassicLevelService& classic, ColoringService& coloring,
                         GameStateService& state, Settings settings)
    : _engine(engine), _classic(classic), _coloring(coloring), _state(state), _settings(settings) {
  // A person sees the colour buttons first and taps one on a later frame.
  _subscriptions += classic.OnShowColorButtons.Subscribe([this] { _colourToTap = true; });
  _subscriptions += classic.OnLevelPreloaded.Subscribe([this] {
    if (_state.LevelWonState() && _settings.pressNextLevel)
      _framesUntilNextLevel = _settings.framesBeforeNextLevel;
  });
}

void AutoplayBot::BeforeFrame() {
  if (_colourToTap) {
    _colourToTap = false;
    if (BasePathItem* path = _classic.LevelData() ? _classic.LevelData()->GetCurrentPath() : nullptr)
      _coloring.ChooseNewColor(path->Color());
  }
  const Vec2 centre{270, 480};
  const auto* holdArea = _engine.activeScene().FindComponent<HoldAreaUIController>();
  if (holdArea && !holdArea->IsHoldingNow()) {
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
