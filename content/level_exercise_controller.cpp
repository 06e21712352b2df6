/*
 * Fills the task panel from events of the classic level service and the fake user service. Inject
 * fetches the services and, if it can, the avatar source; OnCreate then subscribes, so it must
 * come after Inject. Level data sets the picture and text, user data sets the avatar, and the
 * level's start, win and finish show or hide the panel.
 */
#include "content/level_exercise_controller.h"

#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/text/text_resources.h"
#include "platform/texture_loads.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/fake_user_service.h"

namespace pb {

void LevelExerciseController::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &LevelExerciseController::Construct);
  // The avatars are looked up under the fonts' content folder, so without TextResources _avatars
  // stays empty and ShowAvatar leaves the frame blank.
  if (TextResources* text = container.TryResolve<TextResources>())
    _avatars.emplace(text->fonts().contentFolder() / "users", container.TryResolve<TextureLoads>());
}

void LevelExerciseController::Construct(ClassicLevelService& classic, FakeUserService& fakeUserService) {
  classicLevelService = &classic;
  _fakeUserService = &fakeUserService;
}

void LevelExerciseController::OnCreate() {
  BaseWindowController::OnCreate();
  // The handlers capture this, so their subscriptions are held in a member of the same object.
  _subscriptions += classicLevelService->OnLevelDataUpdated.Subscribe(
      [this](pb::LevelData& data) { OnClassicLevelDataUpdated(data); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelFinished.Subscribe([this] { HideDespiteTransition(); });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { ShowDespiteTransition(); });
  _subscriptions += _fakeUserService->OnFakeUserDataUpdated.Subscribe(
      [this](const FakeUserData& data) { ShowAvatar(data); });
}

void LevelExerciseController::OnClassicLevelDataUpdated(const LevelData& data) {
  const pb::LevelExerciseData& exercise = data.LevelExerciseData;
  // Both shown values are stored before the widgets are touched, so the getters answer even when
  // the widgets are missing.
  _shownImage = exercise.ExerciseImage ? exercise.ExerciseImage : defaultSprite;
  _shownText = exercise.ExerciseText.empty() ? "draw smth" : exercise.ExerciseText;
  if (exerciseImage != nullptr) {
    exerciseImage->texture = _shownImage;
    // The default picture may itself be null; the image element is then switched off.
    exerciseImage->SetEnabled(_shownImage != nullptr);
  }
  if (_exerciseText != nullptr) _exerciseText->SetText(_shownText);
}

void LevelExerciseController::ShowAvatar(const FakeUserData& data) {
  if (avatarImage == nullptr) return;
  avatarImage->texture = _avatars ? _avatars->TextureOf(data.Avatar) : nullptr;
  // Without a picture the avatar's frame stays empty.
  avatarImage->SetEnabled(avatarImage->texture != nullptr);
}

}  // namespace pb
