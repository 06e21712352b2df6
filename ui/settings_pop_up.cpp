/*
 * Connects the window's buttons to the settings through the shared switch helpers and opens the
 * window on UIService's event. Injection must come before Start, which dereferences the stored
 * services.
 */
#include "ui/settings_pop_up.h"

#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "services/debug_service.h"
#include "services/settings_service.h"
#include "ui/ui_service.h"

namespace pb {

void SettingsPopUp::Inject(Container& container) { container.Construct(*this, &SettingsPopUp::Construct); }

void SettingsPopUp::Construct(SettingsService& settingsService, DebugService& debugService,
                              ClassicLevelService& levelService, UIService& uiService) {
  _settingsService = &settingsService;
  _debugService = &debugService;
  classicLevelService = &levelService;
  _uiService = &uiService;
}

// The values fill SettingsSwitchButtons by position. All five have the same type, so a swapped
// pair would compile and wire the wrong button; keep the struct's order.
SettingsSwitchButtons SettingsPopUp::Switches() const {
  return {m_vibroButton, m_soundButton, m_musicButton, m_gdprButton, m_debugButton};
}

void SettingsPopUp::Start() {
  FollowMusicState(*_settingsService, Switches(), _subscriptions);
  WireSwitchClicks(*_settingsService, *_debugService, Switches(), _subscriptions);
  _subscriptions += _uiService->OnSettingsWindowCalled.Subscribe([this] { Show(); });
  UpdateSwitchIcons(*_settingsService, *_uiService, Switches());
}

}  // namespace pb
