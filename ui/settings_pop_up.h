#pragma once
// The settings window: sound, music and vibration switches, the consent-withdrawal and debug buttons;
// it shows itself when the settings button asks for it.
#include "platform/events.h"
#include "ui/base_window_controller.h"
#include "ui/settings_switches.h"

namespace pb {

class ButtonController;
class ClassicLevelService;
class Container;
class DebugService;
class SettingsService;
class UIService;

class SettingsPopUp : public BaseWindowController {
 public:
  ButtonController* m_vibroButton = nullptr;
  ButtonController* m_soundButton = nullptr;
  ButtonController* m_musicButton = nullptr;
  ButtonController* m_gdprButton = nullptr;
  ButtonController* m_debugButton = nullptr;

  void Inject(Container& container) override;
  void Construct(SettingsService& settingsService, DebugService& debugService,
                 ClassicLevelService& levelService, UIService& uiService);
  void Start() override;

 private:
  SettingsSwitchButtons Switches() const;

  SettingsService* _settingsService = nullptr;
  DebugService* _debugService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  UIService* _uiService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
