#include "levels/classic_level_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/remote_configs_service.h"
#include "content/level_file.h"
#include "levels/level_manager.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/preferences_store.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/support/empty_levels.h"

namespace pb {
namespace {

std::string LevelKeyAt(int position) { return "levels/classic/" + std::to_string(position); }

LevelSequence AuthoredList(int count) {
  LevelSequence sequence;
  for (int position = 0; position < count; ++position) sequence.listOfLevels.push_back(LevelKeyAt(position));
  return sequence;
}

// The classic service composed as in the game: an engine, an asset loader and a container for its level
// manager, the remote configuration served by the SDK stand-in and the progress in a store in memory.
// Every level asset loads as an empty level named after its key, so a test can tell what was loaded.
class ClassicLevelServiceTest : public ::testing::Test {
 protected:
  ClassicLevelServiceTest() {
    testing::LoadLevelsAsEmpty(_assets);
    _container.RegisterInstance<Engine>(_engine);
    _container.RegisterInstance<AssetLoader>(_assets);
    _container.Build();
    _frameHooks += _engine.OnFrameBegin().Subscribe([this] { _assets.PumpCompletions(); });
  }

  void SetUp() override { ConfigureSequence(""); }
  void TearDown() override { Vantor::Install(nullptr); }

  void ConfigureSequence(const std::string& text) {
    Vantor::Install(nullptr);
    _standIn =
        std::make_unique<VantorStandIn>(VantorStandInSettings{.overrides = {{"gameplay_sequence", text}}});
    Vantor::Install(_standIn.get());
  }

  // A service over `levels` authored levels, not yet initialised.
  ClassicLevelService& MakeService(int levels) {
    _levelSequence = AuthoredList(levels);
    _service = std::make_unique<ClassicLevelService>(_container, _configs, _levelSequence, preferences);
    return *_service;
  }

  // A service over `levels` authored levels, initialised as at start-up.
  ClassicLevelService& StartService(int levels) {
    MakeService(levels).Initialize();
    return *_service;
  }

  void StepFrame() { _engine.Step(FrameTime::kFrameStep); }

  // The key of the level the manager is preloading, once the load is through.
  std::string PreloadedKey() {
    const auto level = _assets.Get<LevelFile>(_service->LevelManager().NextLevelHandle());
    return level ? level->id : "(nothing loaded)";
  }

  PreferencesStore preferences;

 private:
  // Declared before the service, so the service's loads are stopped while the engine still runs.
  Engine _engine;
  AssetLoader _assets{AssetLoader::Completion::deterministic};
  Container _container;
  SubscriptionBag _frameHooks;
  RemoteConfigsService _configs;
  std::unique_ptr<VantorStandIn> _standIn;
  LevelSequence _levelSequence;
  std::unique_ptr<ClassicLevelService> _service;
};

// --- the four stored keys ---

TEST_F(ClassicLevelServiceTest, AFreshStoreGivesTheFirstLevelShownAsOne) {
  const ClassicLevelService& service = StartService(100);
  EXPECT_EQ(service.LevelIndex(), 0);
  EXPECT_EQ(service.LevelShowNumber(), 1);
  EXPECT_EQ(service.Lap(), 0);
  EXPECT_EQ(service.PathInLevelIndex(), 0);
}

TEST_F(ClassicLevelServiceTest, LevelIndexWrapsTheStoredValueIntoTheSequence) {
  struct Case {
    int stored;
    int levelsCount;
    int read;
  };
  const Case cases[] = {
      {250, 100, 50}, {99, 100, 99}, {100, 100, 0}, {45, 40, 5}, {0, 100, 0},
      {250, 0, 250},  {7, 0, 7},     {-3, 100, 0},  {-3, 0, 0},
  };
  ClassicLevelService& service = StartService(100);
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", " + std::to_string(c.levelsCount) + " levels");
    preferences.SetInt("Level", c.stored);
    service.SetLevelsCount(c.levelsCount);
    EXPECT_EQ(service.LevelIndex(), c.read);
    EXPECT_EQ(preferences.GetInt("Level"), c.stored);  // only the read wraps
  }
}

TEST_F(ClassicLevelServiceTest, PathInLevelIndexWrapsTheStoredValueIntoTheLevel) {
  struct Case {
    int stored;
    int pathCount;
    int read;
  };
  const Case cases[] = {{7, 3, 1}, {2, 3, 2}, {3, 3, 0}, {7, 0, 7}};
  ClassicLevelService& service = StartService(10);
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", " + std::to_string(c.pathCount) + " paths");
    preferences.SetInt("LevelPathKey", c.stored);
    service.SetPathInLevelCount(c.pathCount);
    EXPECT_EQ(service.PathInLevelIndex(), c.read);
  }
}

TEST_F(ClassicLevelServiceTest, EachSetIsStoredAtOnceWithNegativePositionsRaisedToZero) {
  struct Case {
    const char* key;
    void (ClassicLevelService::*set)(int);
    int value;
    int stored;
  };
  const Case cases[] = {
      {"Level", &ClassicLevelService::SetLevelIndex, -5, 0},
      {"Level", &ClassicLevelService::SetLevelIndex, 250, 250},
      {"LevelPathKey", &ClassicLevelService::SetPathInLevelIndex, -1, 0},
      {"LevelPathKey", &ClassicLevelService::SetPathInLevelIndex, 9, 9},
      {"LevelShow", &ClassicLevelService::SetLevelShowNumber, 0, 0},
      {"LevelShow", &ClassicLevelService::SetLevelShowNumber, 81, 81},
      {"Lap", &ClassicLevelService::SetLap, 4, 4},
  };
  ClassicLevelService& service = StartService(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " := " + std::to_string(c.value));
    (service.*c.set)(c.value);
    EXPECT_EQ(preferences.GetInt(c.key, 12345), c.stored);
  }
}

// A run that ends in the middle of a level: the next start keeps the level and the counters but begins the
// level at its first path.
TEST_F(ClassicLevelServiceTest, StartUpKeepsTheProgressAndRestartsTheLevelAtItsFirstPath) {
  preferences.SetInt("Level", 4);
  preferences.SetInt("LevelShow", 5);
  preferences.SetInt("Lap", 1);
  preferences.SetInt("LevelPathKey", 3);
  ClassicLevelService& service = MakeService(10);
  int resets = 0;
  const Subscription counting = service.OnResetDataBetweenLevels.Subscribe([&resets] { ++resets; });

  service.Initialize();

  EXPECT_EQ(resets, 1);
  EXPECT_EQ(preferences.GetInt("LevelPathKey", -1), 0);
  EXPECT_EQ(service.LevelIndex(), 4);
  EXPECT_EQ(service.LevelShowNumber(), 5);
  EXPECT_EQ(service.Lap(), 1);
  EXPECT_EQ(service.LevelsCount(), 10);
}

// --- progress at a win ---

struct WinCase {
  const char* name;
  int levels;       // authored levels, played in their authored order
  int storedLevel;  // "Level" before the win
  int lap;
  int storedAfter;  // "Level" after the win
  int indexAfter;   // LevelIndex after the win: the level that is preloaded
  int lapAfter;
};

class ClassicWinTest : public ClassicLevelServiceTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(ClassicWinTest, AdvancesTheProgressAndPreloadsTheNewLevel) {
  const WinCase& c = GetParam();
  preferences.SetInt("Level", c.storedLevel);
  preferences.SetInt("Lap", c.lap);
  preferences.SetInt("LevelShow", 37);
  ClassicLevelService& service = StartService(c.levels);
  int preloads = 0;
  const Subscription counting = service.OnLevelPreloaded.Subscribe([&preloads] { ++preloads; });

  service.LevelManager().OnLevelWon(service);

  EXPECT_EQ(preferences.GetInt("Level"), c.storedAfter);
  EXPECT_EQ(service.LevelIndex(), c.indexAfter);
  EXPECT_EQ(service.Lap(), c.lapAfter);
  EXPECT_EQ(service.LevelShowNumber(), 38);
  StepFrame();
  EXPECT_EQ(PreloadedKey(), LevelKeyAt(c.indexAfter));
  EXPECT_EQ(preloads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ClassicWinTest,
    ::testing::Values(
        // name, levels, "Level", Lap -> "Level", LevelIndex, Lap
        WinCase{"InTheMiddle", 100, 5, 0, 6, 6, 0}, WinCase{"LastButOne", 100, 98, 0, 99, 99, 0},
        // After the last level play goes on at 20 + 1: the first 21 levels are not played again.
        WinCase{"LastOfAHundred", 100, 99, 0, 21, 21, 1}, WinCase{"LastInALaterLap", 100, 99, 2, 21, 21, 3},
        // The stored value may exceed the length; the step starts from the wrapped read.
        WinCase{"StoredBeyondTheLength", 100, 250, 0, 51, 51, 0},
        WinCase{"StoredBeyondTheLengthAtTheLast", 100, 199, 0, 21, 21, 1},
        // Shorter sequences take the same steps through the wrapping read: 20 mod 7 = 6, + 1 = 7 reads 0.
        WinCase{"LastOfSeven", 7, 6, 0, 7, 0, 1}, WinCase{"InsideSeven", 7, 3, 0, 4, 4, 0},
        WinCase{"LastOfTwentyOne", 21, 20, 0, 21, 0, 1}, WinCase{"LastOfTwentyTwo", 22, 21, 0, 21, 21, 1},
        WinCase{"TheOnlyLevel", 1, 0, 4, 1, 0, 5}),
    [](const ::testing::TestParamInfo<WinCase>& each) { return std::string(each.param.name); });

TEST_F(ClassicLevelServiceTest, AWinPreloadsFromTheConfiguredSequence) {
  ConfigureSequence("5 3 9");
  preferences.SetInt("Level", 2);
  ClassicLevelService& service = StartService(10);

  service.LevelManager().OnLevelWon(service);

  // The last of three: 20 mod 3 = 2, + 1 = 3 reads 0, the configured position 5.
  EXPECT_EQ(service.Lap(), 1);
  EXPECT_EQ(service.LevelIndex(), 0);
  StepFrame();
  EXPECT_EQ(PreloadedKey(), LevelKeyAt(5));
}

TEST_F(ClassicLevelServiceTest, WinListenersSeeTheWonLevelBeforeTheProgressMoves) {
  preferences.SetInt("Level", 99);
  preferences.SetInt("LevelShow", 100);
  ClassicLevelService& service = StartService(100);
  std::vector<std::tuple<std::string, int, int>> seen;  // event, LevelIndex, LevelShowNumber
  const auto note = [&](const char* event) {
    return [&seen, &service, event] {
      seen.emplace_back(event, service.LevelIndex(), service.LevelShowNumber());
    };
  };
  SubscriptionBag listening;
  listening += service.PreLevelWon.Subscribe(note("PreLevelWon"));
  listening += service.OnLevelWon.Subscribe(note("OnLevelWon"));
  listening += service.PostLevelWon.Subscribe(note("PostLevelWon"));

  service.LevelWon();

  using Seen = std::tuple<std::string, int, int>;
  EXPECT_EQ(seen, (std::vector<Seen>{
                      {"PreLevelWon", 99, 100}, {"OnLevelWon", 99, 100}, {"PostLevelWon", 99, 100}}));
  EXPECT_EQ(preferences.GetInt("Level"), 21);
  EXPECT_EQ(preferences.GetInt("LevelShow"), 101);
  EXPECT_EQ(preferences.GetInt("Lap"), 1);
}

// A broken classic list leaves no authored level: a win still counts, and the missing next level is
// reported instead of loaded.
TEST_F(ClassicLevelServiceTest, AWinWithNoLevelToLoadNextIsLoggedAndCounted) {
  ClassicLevelService& service = StartService(0);
  int preloads = 0;
  const Subscription counting = service.OnLevelPreloaded.Subscribe([&preloads] { ++preloads; });
  ErrorLogCapture log;

  service.LevelManager().OnLevelWon(service);
  StepFrame();

  EXPECT_EQ(service.LevelIndex(), 1);
  EXPECT_EQ(service.LevelShowNumber(), 2);
  EXPECT_EQ(service.Lap(), 0);
  EXPECT_EQ(preloads, 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace pb
