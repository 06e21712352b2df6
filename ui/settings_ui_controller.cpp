/*
 * Runs the slide-out as two routines started together, one moving the button group and one turning
 * the settings button. Start wires the switches and measures the closed and open positions, which
 * every later slide uses. SlideAnim picks the direction from _opened, and GroupSlide alone holds
 * _isAnimatingNow and flips _opened at its end. A finished level closes an opened group through
 * the same path.
 */
#include "ui/settings_ui_controller.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "services/debug_service.h"
#include "services/settings_service.h"
#include "ui/button_controller.h"
#include "ui/ui_service.h"

namespace pb {
namespace {

// The turn only ever increases the angle: it steps until the target is reached, then snaps to the
// end value. Opening goes from 0 in eight steps of 20 to 160 and snaps to 150; closing goes from
// 150 to 310 and snaps to 0. A target plus one step must stay below 360, where the angle read back
// would wrap to a small number.
constexpr float kOpenTurnTarget = 151;
constexpr float kOpenTurnEnd = 150;
constexpr float kCloseTurnTarget = 300;
constexpr float kCloseTurnEnd = 0;

}  // namespace

void SettingsUiController::Inject(Container& container) {
  container.Construct(*this, &SettingsUiController::Construct);
}

void SettingsUiController::Construct(SettingsService& settingsService, DebugService& debugService,
                                     ClassicLevelService& levelService, UIService& uiService) {
  _settingsService = &settingsService;
  _debugService = &debugService;
  classicLevelService = &levelService;
  _uiService = &uiService;
}

SettingsSwitchButtons SettingsUiController::Switches() const {
  return {m_vibroButton, m_soundButton, m_musicButton, m_gdprButton, m_debugButton};
}

void SettingsUiController::Start() {
  assert(m_settingsButton != nullptr && m_buttonGroup != nullptr &&
         "the slide-out needs its button and group");
  _opened = false;
  FollowMusicState(*_settingsService, Switches(), _subscriptions);
  WireSwitchClicks(*_settingsService, *_debugService, Switches(), _subscriptions);
  _subscriptions += m_settingsButton->OnClicked.Subscribe([this] { SlideAnim(); });
  _subscriptions += classicLevelService->OnLevelFinished.Subscribe([this] {
    if (_opened) SlideAnim();
  });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { Show(); });
  UpdateSwitchIcons(*_settingsService, *_uiService, Switches());
  // Counted after UpdateSwitchIcons, which decides whether the consent and debug buttons are
  // active.
  _numObjectsInGroup = static_cast<std::int32_t>(
      m_buttonGroup->gameObject().GetComponentsInChildren<ButtonController>(false).size());
  _startGroupPos = m_buttonGroup->anchoredPosition.y;
  // Down is negative y: with three buttons and a start at 0, the open position is 0 - 600 - 50 =
  // -650.
  _openedGroupPos = _startGroupPos - kSpacePerButton * static_cast<float>(_numObjectsInGroup) - kExtraSpace;
}

void SettingsUiController::SlideAnim() {
  if (_isAnimatingNow) return;
  // Both routines get the same copy, since GroupSlide changes _opened while ButtonTurn may still
  // be running.
  const bool wasOpened = _opened;
  StartRoutine(GroupSlide(wasOpened));
  StartRoutine(ButtonTurn(wasOpened));
}

// Moves in whole steps without snapping to the end. For an open position of -650 it stops at -660
// after 11 steps, and closing takes 11 steps back to 0.
Routine SettingsUiController::GroupSlide(bool wasOpened) {
  _isAnimatingNow = true;
  float& y = m_buttonGroup->anchoredPosition.y;
  if (!wasOpened) {
    while (y > _openedGroupPos + 1) {
      y -= kSlideStep;
      co_await NextFrame{};
    }
  } else {
    while (y < _startGroupPos - 1) {
      y += kSlideStep;
      co_await NextFrame{};
    }
  }
  _isAnimatingNow = false;
  _opened = !wasOpened;
  co_await NextFrame{};
}

Routine SettingsUiController::ButtonTurn(bool wasOpened) {
  _finalZRotSettingsButton = wasOpened ? kCloseTurnTarget : kOpenTurnTarget;
  while (SettingsButtonAngle() < _finalZRotSettingsButton) {
    SetSettingsButtonAngle(SettingsButtonAngle() + kTurnStep);
    co_await NextFrame{};
  }
  SetSettingsButtonAngle(wasOpened ? kCloseTurnEnd : kOpenTurnEnd);
}

// Valid for a turn about z alone. Doubling atan2 can give a negative angle, so -60 is returned as
// 300.
float SettingsUiController::SettingsButtonAngle() const {
  const Quaternion q = m_settingsButton->gameObject().transform().localRotation;
  float degrees = 2 * std::atan2(q.z, q.w) * 180 / std::numbers::pi_v<float>;
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0) degrees += 360;
  return degrees;
}

void SettingsUiController::SetSettingsButtonAngle(float degrees) {
  // A quaternion holds half the angle, hence 360 rather than 180 in the conversion to radians.
  const float half = degrees * std::numbers::pi_v<float> / 360;
  m_settingsButton->gameObject().transform().localRotation = {0, 0, std::sin(half), std::cos(half)};
}

}  // namespace pb
