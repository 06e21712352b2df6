#pragma once
// The slide-out settings: a group of switch buttons that slides down beneath its settings button, which
// turns while the group moves.
#include <cstdint>

#include "platform/events.h"
#include "ui/base_window_controller.h"
#include "ui/settings_switches.h"

namespace pb {

class ButtonController;
class ClassicLevelService;
class Container;
class DebugService;
class RectTransform;
class SettingsService;
class UIService;

class SettingsUiController : public BaseWindowController {
 public:
  static constexpr float kSlideStep = 60;  // canvas units per frame
  static constexpr float kTurnStep = 20;   // degrees per frame
  static constexpr float kSpacePerButton = 200;
  static constexpr float kExtraSpace = 50;

  ButtonController* m_settingsButton = nullptr;
  ButtonController* m_vibroButton = nullptr;
  ButtonController* m_soundButton = nullptr;
  ButtonController* m_musicButton = nullptr;
  ButtonController* m_gdprButton = nullptr;
  ButtonController* m_debugButton = nullptr;
  RectTransform* m_buttonGroup = nullptr;
  RectTransform* settingsButton = nullptr;

  void Inject(Container& container) override;
  void Construct(SettingsService& settingsService, DebugService& debugService,
                 ClassicLevelService& levelService, UIService& uiService);
  void Start() override;

  // Opens or closes the group; ignored while it slides.
  void SlideAnim();

  bool IsOpened() const { return _opened; }
  bool IsAnimatingNow() const { return _isAnimatingNow; }
  std::int32_t NumObjectsInGroup() const { return _numObjectsInGroup; }
  float StartGroupPos() const { return _startGroupPos; }
  float OpenedGroupPos() const { return _openedGroupPos; }
  // The settings button's turn about the screen axis, 0 up to 360 degrees.
  float SettingsButtonAngle() const;

 private:
  SettingsSwitchButtons Switches() const;
  Routine GroupSlide(bool wasOpened);
  Routine ButtonTurn(bool wasOpened);
  void SetSettingsButtonAngle(float degrees);

  bool _opened = false;
  bool _isAnimatingNow = false;
  float _finalYPosGroup = 0;
  float _finalZRotSettingsButton = 0;
  std::int32_t _numObjectsInGroup = 0;
  float _startGroupPos = 0;
  float _openedGroupPos = 0;
  SettingsService* _settingsService = nullptr;
  DebugService* _debugService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  UIService* _uiService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
