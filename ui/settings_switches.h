#pragma once
// What both settings interfaces do with their switch buttons: toggles, the music icon following every
// change, and the icons shown at start.
#include "platform/events.h"

namespace pb {

class ButtonController;
class DebugService;
class SettingsService;
class UIService;

struct SettingsSwitchButtons {
  ButtonController* vibro = nullptr;
  ButtonController* sound = nullptr;
  ButtonController* music = nullptr;
  ButtonController* gdpr = nullptr;
  ButtonController* debug = nullptr;
};

// The music button's state follows OnMusicStateChanged, from wherever the change comes.
void FollowMusicState(SettingsService& settings, const SettingsSwitchButtons& buttons, SubscriptionBag& bag);
// Sound, music and vibration toggle their switch and show the new state; the consent button withdraws
// consent; the debug button opens or closes the debug menu.
void WireSwitchClicks(SettingsService& settings, DebugService& debugService,
                      const SettingsSwitchButtons& buttons, SubscriptionBag& bag);
// Each switch shows its stored state; the consent button is active only where consent rules are known to
// apply, the debug button only in debug builds.
void UpdateSwitchIcons(SettingsService& settings, const UIService& uiService,
                       const SettingsSwitchButtons& buttons);

}  // namespace pb
