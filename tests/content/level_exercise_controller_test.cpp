#include "content/level_exercise_controller.h"

#include <gtest/gtest.h>

#include "app/remote_configs_service.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "levels/level_sequence.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/preferences_store.h"

namespace pb {
namespace {

class LevelExerciseControllerTest : public ::testing::Test {
 protected:
  LevelExerciseControllerTest() {
    GameObject& panel = engine.activeScene().CreateObject("exercise");
    panel.SetActive(false);
    exercise = &panel.AddComponent<LevelExerciseController>(nullptr);
    exercise->Construct(classic);
    panel.SetActive(true);
  }

  void NewLevel(std::string text) {
    auto& data = engine.activeScene().CreateObject("level").AddComponent<LevelData>();
    data.LevelExerciseData.ExerciseText = std::move(text);
    classic.OnLevelDataUpdated.Raise(data);
  }

  Engine engine;
  PreferencesStore preferences;
  RemoteConfigsService remote;
  LevelSequence sequence;
  Container container;
  ClassicLevelService classic{container, remote, sequence, preferences};
  LevelExerciseController* exercise = nullptr;
};

TEST_F(LevelExerciseControllerTest, ShowsTheLevelsTextOrDrawSomethingWhenItHasNone) {
  NewLevel("Draw a house");
  EXPECT_EQ(exercise->ExerciseText(), "Draw a house");
  NewLevel("");
  EXPECT_EQ(exercise->ExerciseText(), "draw smth");
  NewLevel("Colour the sun");
  EXPECT_EQ(exercise->ExerciseText(), "Colour the sun");
}

}  // namespace
}  // namespace pb
