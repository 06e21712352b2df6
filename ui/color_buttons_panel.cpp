/*
 * Answers a path's request for colours by showing the panel, gathering the level's colours and
 * handing them to the button row. In the free-plus-auto mode the request first goes through the
 * variant choice, which calls back into OnShowColorButtons. The panel hides when a colour is
 * chosen or the level data is reset. Injection must come before OnCreate, which subscribes on the
 * services.
 */
#include "ui/color_buttons_panel.h"

#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/error_log.h"
#include "ui/choose_color_button.h"
#include "ui/color_buttons_ui.h"
#include "ui/coloring_variants_ui.h"

namespace pb {

bool ApproximatelyEqual(pb::Color a, pb::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void ColorButtonsPanel::Inject(Container& container) {
  container.Construct(*this, &ColorButtonsPanel::Construct);
}

void ColorButtonsPanel::Construct(ColoringService& coloringService, ClassicLevelService& classic,
                                  RemoteConfigsService& remoteConfigsService) {
  _coloringService = &coloringService;
  classicLevelService = &classic;
  _remoteConfigsService = &remoteConfigsService;
}

void ColorButtonsPanel::OnCreate() {
  BaseWindowController::OnCreate();
  _subscriptions += classicLevelService->OnResetDataBetweenLevels.Subscribe([this] { Hide(); });
  _subscriptions += _coloringService->OnNewColorChosen.Subscribe([this](pb::Color) { Hide(); });
  // The game mode is read once, at creation; a later change of it would not move the subscription.
  if (_remoteConfigsService->GameMode() == GameMode::freePlusAuto)
    _subscriptions += classicLevelService->OnShowColorButtons.Subscribe([this] { ChooseColoringVariant(); });
  else
    _subscriptions += classicLevelService->OnShowColorButtons.Subscribe([this] { OnShowColorButtons(); });
}

void ColorButtonsPanel::ShowPanel() {
  // A request for colours must never be lost to the fade-out of the previous choice.
  if (InTransitionNow())
    ShowDespiteTransition();
  else
    Show();
}

void ColorButtonsPanel::ChooseColoringVariant() {
  ShowPanel();
  // The panel is up, but its colour row stays hidden until a variant is settled.
  colorButtons->Hide();
  const LevelData* level = classicLevelService->LevelData();
  // Without a level, an automatic mode or a variant choice there is nothing to ask, so the colours
  // are offered directly.
  if (level == nullptr || !level->HasAutoMode || _coloringVariantsUI == nullptr) {
    OnShowColorButtons();
    return;
  }
  // The callback may run at once, when the variant is already chosen, or later, after the player
  // picks one.
  _coloringVariantsUI->ShowColoringVariants([this] { OnShowColorButtons(); });
}

void ColorButtonsPanel::OnShowColorButtons() {
  const LevelData* level = classicLevelService->LevelData();
  const BasePathItem* path = level != nullptr ? level->GetCurrentPath() : nullptr;
  if (path == nullptr) return;
  colorButtons->Show();
  ShowPanel();
  // Alpha is forced to 1 so that a translucent path colour still gives an opaque button and
  // matches its opaque twin among the main colours.
  const pb::Color trueColor = path->Color().WithAlpha(1);
  colorsForButtons.clear();
  // The additional colours go first and unfiltered; only the main colours are checked against the
  // true one. With additional A and main B, T, C, where T is the true colour, the list is A, B, C.
  for (const pb::Color& color : _coloringService->AdditionalLevelColors()) colorsForButtons.push_back(color);
  for (const pb::Color& color : _coloringService->MainLevelsColors())
    if (!ApproximatelyEqual(color, trueColor)) colorsForButtons.push_back(color);
  // A row of one button needs no other colour, so an empty list is reported only for longer rows.
  if (colorsForButtons.empty() && colorButtons->_colorButtons.size() > 1)
    LogError("colour buttons: the level offers no colour besides the true one; every button shows it");
  colorButtons->SetColorsToButtons(trueColor, colorsForButtons, classicLevelService->LevelShowNumber() == 1);
}

}  // namespace pb
