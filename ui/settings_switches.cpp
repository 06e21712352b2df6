/*
 * Holds the wiring that both settings interfaces share. Each toggle reads its setting, writes the
 * opposite and then updates the button, so the stored setting and not the button is the source of
 * truth. The handlers keep plain pointers to buttons and services, which must live as long as the
 * subscriptions in the caller's bag. The sound, music and vibration buttons are required, while
 * the consent and debug buttons may be null.
 */
#include "ui/settings_switches.h"

#include <cassert>
#include <functional>

#include "platform/game_object.h"
#include "platform/vantor/vantor.h"
#include "services/debug_service.h"
#include "services/settings_service.h"
#include "ui/button_controller.h"
#include "ui/ui_service.h"

namespace pb {
namespace {

void WireToggle(ButtonController* button, std::function<bool()> read, std::function<void(bool)> write,
                SubscriptionBag& bag) {
  assert(button != nullptr && "a settings interface needs all three switches");
  bag += button->OnClicked.Subscribe([button, read = std::move(read), write = std::move(write)] {
    // The new state comes from the setting at the moment of the click: if it is on, false is
    // written and shown.
    const bool state = !read();
    write(state);
    button->SetState(state);
  });
}

}  // namespace

void FollowMusicState(SettingsService& settings, const SettingsSwitchButtons& buttons, SubscriptionBag& bag) {
  // The pointer is copied out because callers pass a temporary struct, which is gone by the time
  // the event is raised.
  ButtonController* music = buttons.music;
  bag += settings.OnMusicStateChanged.Subscribe([music](bool isOn) { music->SetState(isOn); });
}

void WireSwitchClicks(SettingsService& settings, DebugService& debugService,
                      const SettingsSwitchButtons& buttons, SubscriptionBag& bag) {
  SettingsService* s = &settings;
  WireToggle(
      buttons.sound, [s] { return s->IsSoundOn(); }, [s](bool on) { s->SetIsSoundOn(on); }, bag);
  WireToggle(
      buttons.music, [s] { return s->IsMusicOn(); }, [s](bool on) { s->SetIsMusicOn(on); }, bag);
  WireToggle(
      buttons.vibro, [s] { return s->IsVibroOn(); }, [s](bool on) { s->SetIsVibroOn(on); }, bag);
  if (buttons.gdpr != nullptr) bag += buttons.gdpr->OnClicked.Subscribe([] { Vantor::revokeGdprConsent(); });
  if (buttons.debug != nullptr)
    bag += buttons.debug->OnClicked.Subscribe([&debugService] { debugService.OnDebugClicked.Raise(); });
}

void UpdateSwitchIcons(SettingsService& settings, const UIService& uiService,
                       const SettingsSwitchButtons& buttons) {
  buttons.sound->SetState(settings.IsSoundOn());
  buttons.music->SetState(settings.IsMusicOn());
  buttons.vibro->SetState(settings.IsVibroOn());
  if (buttons.gdpr != nullptr) buttons.gdpr->gameObject().SetActive(Vantor::isGdprApplicable() == true);
  if (buttons.debug != nullptr) buttons.debug->gameObject().SetActive(uiService.IsDebug);
}

}  // namespace pb
