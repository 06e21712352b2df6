/*
 * Shows the progress of a pencil and decides which of two button groups the player gets. Show
 * picks the case from the pencil service; for a full pencil it hides the default buttons, and the
 * get and skip buttons appear when _progressWindow raises OnPencilCompleted. Skipping or receiving
 * the reward then calls Hide, which stops the effects and the running routine. OnInit makes these
 * connections, so it has to run before the window is shown.
 */
#include "ui/final_pencil_progress_window.h"

#include <cassert>

#include "collection/pencil_service.h"
#include "platform/animation/animation.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "services/vibration_service.h"
#include "ui/get_buttons_window.h"
#include "ui/get_pencil_button.h"
#include "ui/pencil_progress_window.h"
#include "ui/skip_pencil_button.h"

namespace pb {

namespace {

// A missing animation or an empty clip name plays nothing, so a clip can be left unset.
void PlayClip(Animation* animation, const std::string& clip) {
  if (animation != nullptr && !clip.empty()) animation->Play(clip);
}

void ShowItem(BaseUiItem* item) {
  if (item != nullptr) item->Show();
}

void HideItem(BaseUiItem* item) {
  if (item != nullptr) item->Hide();
}

}  // namespace

void FinalPencilProgressWindow::Inject(Container& container) {
  FinalWindowController::Inject(container);
  container.Construct(*this, &FinalPencilProgressWindow::Construct);
}

void FinalPencilProgressWindow::Construct(PencilService& pencilService, VibrationService& vibrationService) {
  _pencilService = &pencilService;
  _vibrationService = &vibrationService;
}

void FinalPencilProgressWindow::OnInit() {
  assert(_progressWindow != nullptr && skipButton != nullptr && getButton != nullptr &&
         defaultButtonsGroup != nullptr && getButtonsGroup != nullptr &&
         "the pencil-progress window needs its pencil, its two button groups and the get and skip buttons");
  // The checks repeat the assert because it vanishes in builds with NDEBUG, where a missing part
  // is skipped.
  if (_progressWindow != nullptr) {
    _progressWindow->Init();
    _subscriptions += _progressWindow->OnPencilCompleted.Subscribe([this] { OnPencilCompleted(); });
  }
  if (skipButton != nullptr) _subscriptions += skipButton->OnClicked.Subscribe([this] { Hide(); });
  // Tied to the reward's arrival, not to the click, so the window stays up until OnRewardHasGot is
  // raised.
  if (getButton != nullptr) _subscriptions += getButton->OnRewardHasGot.Subscribe([this] { Hide(); });
}

void FinalPencilProgressWindow::Show() {
  FinalWindowController::Show();
  if (_pencilService->AllPencilsPassed()) {
    // With all pencils passed, the return below also skips the particles and both animations. Show
    // does not switch these objects on again in its other cases.
    for (GameObject* object : toDisableWhenAllPencilsOpened) object->SetActive(false);
    ShowItem(defaultButtonsGroup);
    return;
  }
  if (_pencilService->IsPencilInProgressCompleted()) {
    // The get and skip buttons take their place once the count has filled the pencil.
    HideItem(defaultButtonsGroup);
  } else {
    ShowItem(defaultButtonsGroup);
    HideItem(getButtonsGroup);
  }
  if (_particleSystem != nullptr) _particleSystem->Play();
  PlayClip(glowAnim, glowClip);
  PlayClip(PencilWindowAnim, pencilWindowClip);
}

void FinalPencilProgressWindow::OnPencilCompleted() {
  if (_completedParticles != nullptr) _completedParticles->Play();
  // An earlier run is stopped first, so two routines never drive the same animation.
  StopRoutine(_completedAnimation);
  _completedAnimation = StartRoutine(PlayCompletedThenLoop());
  ShowItem(getButtonsGroup);
  _vibrationService->FinishColoringVibro();
}

// Plays the completed clip, checks once a frame until it ends, then starts the loop clip.
Routine FinalPencilProgressWindow::PlayCompletedThenLoop() {
  if (PencilWindowAnim == nullptr) co_return;
  PlayClip(PencilWindowAnim, PencilCompletedAnim);
  while (PencilWindowAnim->IsPlaying(PencilCompletedAnim)) co_await NextFrame{};
  // Only when nothing else was played meanwhile.
  if (!PencilWindowAnim->IsPlaying()) PlayClip(PencilWindowAnim, PencilCompletedLoopAnim);
}

void FinalPencilProgressWindow::Hide() {
  FinalWindowController::Hide();
  if (getButton != nullptr) getButton->ResetState();
  // Left running, the routine could take the animation stopped below for a finished clip and start
  // the loop on a hidden window.
  StopRoutine(_completedAnimation);
  if (_particleSystem != nullptr) {
    _particleSystem->Stop();
    _particleSystem->Clear();
  }
  if (glowAnim != nullptr) glowAnim->Stop();
  if (PencilWindowAnim != nullptr) PencilWindowAnim->Stop();
  if (_completedParticles != nullptr) _completedParticles->Stop();
}

}  // namespace pb
