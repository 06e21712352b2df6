#include "content/level_exercise_controller.h"

#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"

namespace pb {

void LevelExerciseController::Inject(Container& container) {
  container.Construct(*this, &LevelExerciseController::Construct);
}

void LevelExerciseController::Construct(ClassicLevelService& service) { classicLevelService = &service; }

void LevelExerciseController::OnCreate() {
  _subscriptions += classicLevelService->OnLevelDataUpdated.Subscribe(
      [this](pb::LevelData& data) { OnClassicLevelDataUpdated(data); });
}

void LevelExerciseController::OnClassicLevelDataUpdated(const LevelData& data) {
  const pb::LevelExerciseData& exercise = data.LevelExerciseData;
  _exerciseImage = exercise.ExerciseImage ? exercise.ExerciseImage : defaultSprite;
  _exerciseText = exercise.ExerciseText.empty() ? "draw smth" : exercise.ExerciseText;
}

}  // namespace pb
