/*
 * Animates the rise of the pencil in progress across a classic win. Init ties it to two level
 * events: the first saves the old percent, the second changes the pictures and starts a routine
 * that counts from the saved percent to the new one. The routine moves the text and the fill
 * together, stores the reached percent and asks the service whether the pencil is complete.
 */
#include "ui/pencil_progress_window.h"

#include <cassert>
#include <cmath>

#include "collection/pencil_service.h"
#include "levels/classic_level_service.h"
#include "pencil/pencil_sprites.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace pb {

namespace {

// Halves go to the even neighbour (the default rounding mode).
int RoundedPercent(float value) { return static_cast<int>(std::nearbyint(value)); }

// The picture at its own size in texture pixels; an image whose picture is missing keeps its authored
// look (a plain bar).
void ShowSprite(UIImageElement* image, PencilSprites& sprites, const SpriteAsset& asset) {
  if (image == nullptr) return;
  std::optional<Sprite> sprite = sprites.Get(asset);
  if (!sprite || !sprite->texture) return;
  image->texture = sprite->texture;
  image->spriteRect = {};
  // The size comes from the whole texture, so the sprite's own rect is not used here.
  image->rectTransform().sizeDelta = {static_cast<float>(sprite->texture->width()),
                                      static_cast<float>(sprite->texture->height())};
}

}  // namespace

void PencilProgressWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &PencilProgressWindow::Construct);
  _sprites = &container.Resolve<PencilSprites>();
}

void PencilProgressWindow::Construct(PencilService& pencilService, ClassicLevelService& classicLevel) {
  _pencilService = &pencilService;
  classicLevelService = &classicLevel;
}

std::string PencilProgressWindow::PercentText(int percent) { return std::to_string(percent) + "%"; }

void PencilProgressWindow::Init() {
  assert(frontPencil != nullptr && textProgress != nullptr && "the progress window needs its fill and text");
  assert(_sprites != nullptr && "the progress window is made through the container");
  // The service stores this win's percent between the two: before it, the stored value is the last win's.
  _subscriptions += classicLevelService->PreLevelWon.Subscribe(
      [this] { currentProgressPercents = _pencilService->PencilInProgressPercents(); });
  // The pictures change even while the window is inactive; only the count below needs it to be
  // active.
  _subscriptions += classicLevelService->PostLevelWon.Subscribe([this] { ShowPencilSprites(); });
  _subscriptions += classicLevelService->PostLevelWon.Subscribe([this] {
    if (!gameObject().activeInHierarchy()) return;
    // A count left over from an earlier win would go on writing the same text and fill as the new
    // one.
    StopRoutine(_animation);
    // Both ends are passed as plain numbers, so a later change in the service does not move the
    // target of a running count.
    _animation =
        StartRoutine(AnimateProgress(currentProgressPercents, _pencilService->PencilInProgressPercents()));
  });
}

void PencilProgressWindow::ShowPencilSprites() {
  if (_sprites == nullptr) return;
  const PencilData& pencil = _pencilService->PencilInProgress();
  ShowSprite(backPencil, *_sprites, pencil.BackInProgress);
  ShowSprite(frontPencil, *_sprites, pencil.FrontInProgress);
}

void PencilProgressWindow::ShowValue(float percent) {
  if (textProgress != nullptr) textProgress->SetText(PercentText(RoundedPercent(percent)));
  // Maps 0..100 to 0..1. The fill is not rounded as the text is: 44.6 shows "45%" with a fill of
  // 0.446.
  if (frontPencil != nullptr) frontPencil->fillAmount = percent / 100;
}

Routine PencilProgressWindow::AnimateProgress(int from, int to) {
  float value = static_cast<float>(from);
  // Shown before the hold, so the old percent is what stands on screen while the routine waits.
  ShowValue(value);
  co_await WaitSeconds{kStartHoldSeconds};
  // The step grows with the rise, so a small and a large rise take equally long. From 40 to 60 it
  // is 0.6: 33 steps reach 59.8 and the 34th gives 60.4, which ends the loop.
  const float step = static_cast<float>(to - from) * kStepShare;
  const auto target = static_cast<float>(to);
  // When both ends are equal the step is 0 and the loop is skipped; it could not end by adding
  // nothing.
  while (value < target) {
    value += step;
    ShowValue(value);
    // No wait after the last step, so the exact text below replaces an overshot one within the
    // same frame.
    if (value < target) co_await NextFrame{};
  }
  // Undoes the overshoot in the text: from 0 to 100 the steps of 3 end at 102, which would
  // otherwise stay as "102%".
  if (textProgress != nullptr) textProgress->SetText(PercentText(to));
  currentProgressPercents = to;
  if (_pencilService->IsPencilInProgressCompleted()) {
    // The last step may have overshot: a full pencil is exactly full.
    if (frontPencil != nullptr) frontPencil->fillAmount = 1;
    OnPencilCompleted.Raise();
  }
}

}  // namespace pb
