// The undo tutorial's memory: done once it is asked for or once the player finds the undo button, and
// kept across runs from that moment on.
#include "ui/tutorial_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/level_sequence.h"
#include "platform/container.h"
#include "platform/preferences_store.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

// One run of the game as far as the tutorial is concerned: the store on disk, the classic service and the
// tutorial service, initialised as the container does.
class GameRun {
 public:
  explicit GameRun(const std::filesystem::path& file) : preferences(file) {}

  TutorialService& Start() {
    tutorial.Initialize();
    return tutorial;
  }

  PreferencesStore preferences;
  Container container;
  RemoteConfigsService configs;
  LevelSequence sequence;
  ClassicLevelService classic{container, configs, sequence, preferences};
  TutorialService tutorial{classic, preferences};
};

class TutorialServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameRun> NewRun() { return std::make_unique<GameRun>(folder / "preferences.json"); }

  testing::TempFolder folder{"pb-tutorial"};
};

TEST_F(TutorialServiceTest, AskingForTheTutorialMarksItDoneOnDiskAtOnce) {
  auto run = NewRun();
  TutorialService& tutorial = run->Start();
  EXPECT_FALSE(tutorial.UndoTutorialShown());
  int shown = 0;
  bool storedWhenShown = false;
  // The window subscribes after the service has been initialised, as the scene is made after it.
  const Subscription window = tutorial.ShowUndoTutorial.Subscribe([&] {
    ++shown;
    storedWhenShown =
        PreferencesStore(folder / "preferences.json").GetInt(TutorialService::UndoTutorialShownKey, 0) == 1;
  });
  tutorial.ShowUndoTutorial.Raise();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(storedWhenShown) << "the window comes up before the tutorial is stored";
  EXPECT_TRUE(tutorial.UndoTutorialShown());
  // The game is killed before the player does anything: the next run knows.
  EXPECT_EQ(PreferencesStore(folder / "preferences.json").GetInt(TutorialService::UndoTutorialShownKey, -1),
            1);
  run.reset();
  EXPECT_TRUE(NewRun()->Start().UndoTutorialShown());
}

TEST_F(TutorialServiceTest, FindingTheUndoButtonUnaidedMarksItDone) {
  auto run = NewRun();
  TutorialService& tutorial = run->Start();
  run->classic.RestartStageClicked();
  EXPECT_TRUE(tutorial.UndoTutorialShown());
  EXPECT_EQ(run->preferences.GetInt(TutorialService::UndoTutorialShownKey, -1), 1);
}

struct StoredCase {
  std::string name;
  std::optional<int> stored;  // none: the key is absent
  bool shown;
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class StoredTutorialTest : public TutorialServiceTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredTutorialTest, AnyNonZeroValueCountsAsShown) {
  if (const auto value = GetParam().stored)
    PreferencesStore(folder / "preferences.json").SetInt(TutorialService::UndoTutorialShownKey, *value);
  EXPECT_EQ(NewRun()->Start().UndoTutorialShown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredTutorialTest,
                         ::testing::Values(StoredCase{"Absent", std::nullopt, false},
                                           StoredCase{"Zero", 0, false}, StoredCase{"One", 1, true},
                                           StoredCase{"Seven", 7, true}, StoredCase{"Negative", -1, true}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace pb
