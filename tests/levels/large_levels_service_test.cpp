// The large mode's service on the real loader and container, with small pictures built in memory and the
// preferences in a file, so that a restart is a new world on the same file.
#include "levels/large_levels_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "levels/classic_level_service.h"
#include "levels/directories.h"
#include "levels/large_level_data.h"
#include "levels/large_levels_configs.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/preferences_store.h"
#include "platform/transform.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Six paths, border and colour in turn; each named by its index.
std::optional<LevelFile> MakePicture(const std::string& key) {
  // The two keys give different path counts, six and two, so a test can tell from the count which
  // picture was loaded. Another key gives no picture, which the loader function in StartWorld
  // turns into an error.
  if (key != "six" && key != "pair") return std::nullopt;
  LevelFile level;
  level.id = key;
  level.largeLevel = true;
  const int count = key == "six" ? 6 : 2;
  for (int i = 0; i < count; ++i) {
    PathRecord path;
    path.name = key + " " + std::to_string(i);
    // Even indexes are borders and odd ones colours, so "six" holds three of each and its final
    // path, index 5, is a colour path.
    path.isBorder = i % 2 == 0;
    path.color = path.isBorder ? Color::Black() : Color{0.2f, 0.6f, 0.3f, 1};
    const float y = static_cast<float>(i);
    // Each path is a level line of four points on a row of its own: path 2 runs from (0, 2) to (3,
    // 2).
    path.points = {{0, y}, {1, y}, {2, y}, {3, y}};
    level.paths.push_back(std::move(path));
  }
  return level;
}

struct Screenshot {
  std::filesystem::path file;
  ScreenshotType type;
  // Lets a test compare the whole list of requests at once, order included.
  bool operator==(const Screenshot&) const = default;
};

// One run of the game's level services: the world is made again on the same preferences file to restart.
class LargeLevelsServiceFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _sdk = std::make_unique<VantorStandIn>(VantorStandInSettings{
        .overrides = {{"gameplay_lineDrawing", "1"}, {"gameplay_levelsSpeed", "1"}},
    });
    Vantor::Install(_sdk.get());
    StartWorld();
  }

  void TearDown() override {
    StopWorld();
    Vantor::Install(nullptr);
    _sdk.reset();
  }

  // Builds from the bottom up: the records need the preferences, and the services need the records
  // and the container. StopWorld takes the same parts down.
  void StartWorld() {
    _preferences = std::make_unique<PreferencesStore>(folder / "preferences.json");
    _assets = std::make_unique<AssetLoader>(AssetLoader::Completion::deterministic);
    _assets->RegisterType<LevelFile>([](const std::string& key, std::string& error) {
      auto level = MakePicture(key);
      if (!level) {
        error = "no such picture";
        return std::shared_ptr<const LevelFile>();
      }
      return std::make_shared<const LevelFile>(std::move(*level));
    });
    // Finished loads are handed over at the start of a frame, which is why Load steps the engine
    // once after its request. The hook uses `_assets`, so StopWorld clears it before the loader
    // goes.
    _frameHooks += _engine.OnFrameBegin().Subscribe([this] { _assets->PumpCompletions(); });
    _configs = std::make_unique<LargeLevelsConfigs>();
    // The tests address these records by position: meadow is 0, the twin with two paths is 1 and
    // the twin with six paths is 2.
    _configs->levels.emplace_back(*_preferences, "meadow", "six", 1, false);
    _configs->levels.emplace_back(*_preferences, "twin", "pair", 1, false);
    _configs->levels.emplace_back(*_preferences, "twin", "six", 1, false);

    _container = std::make_unique<Container>();
    Container& c = *_container;
    // Instances registered by reference belong to the fixture and have to outlive the container;
    // the services registered with a function are made by the container.
    c.RegisterInstance<Engine>(_engine);
    c.RegisterInstance<AssetLoader>(*_assets);
    c.RegisterInstance<PreferencesStore>(*_preferences);
    c.RegisterInstance<Container>(c);
    c.Register<RemoteConfigsService>([](Container&) { return std::make_unique<RemoteConfigsService>(); });
    c.RegisterInstance<LevelSequence>(_sequence);
    c.RegisterInstance<LargeLevelsConfigs>(*_configs);
    // The screenshot paths expected further down start from this folder.
    c.Register<Directories>([this](Container&) { return std::make_unique<Directories>(folder / "player"); });
    c.Register<ClassicLevelService>([this](Container& from) {
      return std::make_unique<ClassicLevelService>(from, from.Resolve<RemoteConfigsService>(),
                                                   from.Resolve<LevelSequence>(), *_preferences);
    });
    c.Register<LargeLevelsService>([](Container& from) {
      return std::make_unique<LargeLevelsService>(from.Resolve<LargeLevelsConfigs>(), from,
                                                  from.Resolve<RemoteConfigsService>());
    });
    c.Build();
    // The handler only notes the file and the type, so no image is needed to check a request. It
    // belongs to the current service and is therefore subscribed again for each world.
    _shots = Large().OnScreenshotRequested.Subscribe(
        [this](const std::filesystem::path& file, Vec3, ScreenshotType type) {
          shots.push_back({file, type});
        });
  }

  // The order keeps references valid: the subscription and the scene objects go while the services
  // still exist, the container goes before the records its services use, and the preferences go
  // last. The engine itself is kept across restarts, so its objects have to be destroyed by hand.
  void StopWorld() {
    _shots = {};
    _engine.DestroyAllObjects();
    _container.reset();
    _configs.reset();
    _frameHooks.Clear();
    _assets.reset();
    _preferences.reset();
  }

  // Progress survives only through the preferences file. References obtained from Large(),
  // Record() or Level() before this call dangle after it and have to be fetched again.
  void Restart() {
    StopWorld();
    StartWorld();
  }

  LargeLevelsService& Large() { return _container->Resolve<LargeLevelsService>(); }
  LargeLevelData& Record(int index) { return Large().GetLevelByIndex(index); }
  // Valid only while a picture is running: LevelData() is null after FinishLevelMode.
  LevelData& Level() { return *Large().LevelData(); }
  PreferencesStore& Preferences() { return *_preferences; }

  // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop the test as well.
  void Load(const std::string& id) {
    Large().LoadLevelNow(id, nullptr);
    _engine.Step(FrameTime::kFrameStep);
    ASSERT_NE(Large().LevelData(), nullptr) << "the picture did not start";
  }

  void CompletePaths(int count) {
    // The current path is fetched again on each turn because completing one moves the level on to
    // the next.
    for (int i = 0; i < count; ++i) Large().CompletePath(*Level().GetCurrentPath());
  }

  // Finds the current path by its address in the level's own list, independently of the index the
  // service reports. A path that is not in the list would give the list's size, 6 for "six".
  int CurrentIndex() {
    const auto& paths = Level().BasePathItems;
    return static_cast<int>(std::find(paths.begin(), paths.end(), Level().GetCurrentPath()) - paths.begin());
  }

  // Which paths are shown finished in their own colours.
  std::vector<bool> ShownFinished() {
    std::vector<bool> finished;
    for (const BasePathItem* path : Level().BasePathItems) finished.push_back(path->IsTrueColorCompleted());
    return finished;
  }

  // Declared first and so destroyed last, after the members that may still use files in it.
  testing::TempFolder folder{"pb-large-service"};
  ErrorLogCapture log;
  std::vector<Screenshot> shots;

 private:
  Engine _engine;
  std::unique_ptr<VantorStandIn> _sdk;
  std::unique_ptr<PreferencesStore> _preferences;
  std::unique_ptr<AssetLoader> _assets;
  std::unique_ptr<LargeLevelsConfigs> _configs;
  LevelSequence _sequence;
  SubscriptionBag _frameHooks;
  std::unique_ptr<Container> _container;
  Subscription _shots;
};

// --- progress per picture ---

TEST_F(LargeLevelsServiceFlowTest, APictureLeftAfterThreePathsResumesAtTheFourthAlsoAfterARestart) {
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "after a restart" : "in the same run");
    // Both passes share one preferences file, and the first leaves the index at 3; without this
    // reset the second would start at the fourth path.
    Preferences().SetInt("meadowLargeLevelIndex", 0);
    ASSERT_NO_FATAL_FAILURE(Load("meadow"));
    CompletePaths(3);
    EXPECT_EQ(Preferences().GetInt("meadowLargeLevelIndex", -1), 3) << "stored after every finished path";
    Large().FinishLevelMode();
    EXPECT_EQ(Large().LevelData(), nullptr);
    // After this the index can come only from the file, as the old store and service are gone.
    if (restart) Restart();

    ASSERT_NO_FATAL_FAILURE(Load("meadow"));
    EXPECT_EQ(Large().PathInLevelIndex(), 3);
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_THAT(ShownFinished(), ElementsAre(true, true, true, false, false, false));
    Large().FinishLevelMode();
  }
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(LargeLevelsServiceFlowTest, ACompletedPictureStartsAtItsFinalPathAndFinishingItWinsAgain) {
  ASSERT_NO_FATAL_FAILURE(Load("meadow"));
  std::vector<std::string> wins;
  // Stays true only if each win event finds the record already completed.
  bool completedDuringWinEvents = true;
  SubscriptionBag probes;
  auto note = [&](const char* event) {
    // `event` is copied because it is a parameter of the outer lambda and ends when that returns;
    // the other names belong to the test and outlive the probes.
    return [&, event] {
      wins.push_back(event);
      completedDuringWinEvents = completedDuringWinEvents && Record(0).IsLevelCompleted();
    };
  };
  probes += Large().PreLevelWon.Subscribe(note("PreLevelWon"));
  probes += Large().OnLevelWon.Subscribe(note("OnLevelWon"));
  probes += Large().PostLevelWon.Subscribe(note("PostLevelWon"));
  CompletePaths(6);
  EXPECT_THAT(wins, ElementsAre("PreLevelWon", "OnLevelWon", "PostLevelWon"));
  EXPECT_FALSE(completedDuringWinEvents) << "the record is marked completed after the three win events";
  EXPECT_TRUE(Record(0).IsLevelCompleted());
  // With six paths done the index is 5, not 6, so that the next load still has a path to start at.
  EXPECT_EQ(Record(0).CurrentPathIndex(), 5) << "the index stays at the final path";
  EXPECT_EQ(Preferences().GetInt("Level", -1), -1) << "the classic progress is not touched";
  EXPECT_EQ(Preferences().GetInt("LevelShow", -1), -1);
  Large().FinishLevelMode();

  Restart();
  ASSERT_NO_FATAL_FAILURE(Load("meadow"));
  EXPECT_EQ(CurrentIndex(), 5);
  EXPECT_THAT(ShownFinished(), ElementsAre(true, true, true, true, true, false));
  wins.clear();
  // The earlier probes would add their own names to `wins`, and they were made on the service from
  // before the restart.
  probes.Clear();
  probes += Large().OnLevelWon.Subscribe([&] { wins.push_back("OnLevelWon"); });
  CompletePaths(1);
  EXPECT_THAT(wins, ElementsAre("OnLevelWon"));
  EXPECT_TRUE(Record(0).IsLevelCompleted());
}

// Both twins store their progress under the same ID, so the stored index cannot tell them apart.
// The record's address and the path count of 2 show which one is played.
TEST_F(LargeLevelsServiceFlowTest, TwoRecordsWithOneIdAlwaysPlayTheFirst) {
  ASSERT_NO_FATAL_FAILURE(Load("twin"));
  EXPECT_EQ(Large().CurrentLargeLevelData(), &Record(1));
  EXPECT_EQ(Level().PathCount(), 2) << "the first twin's picture, not the second's";
  CompletePaths(1);
  EXPECT_EQ(Record(1).CurrentPathIndex(), 1);
}

TEST_F(LargeLevelsServiceFlowTest, ANegativePathIndexIsStoredAsZero) {
  ASSERT_NO_FATAL_FAILURE(Load("meadow"));
  CompletePaths(2);
  // Two finished paths have left the index at 2, so the stored 0 can come only from this call.
  Large().SetPathInLevelIndex(-4);
  EXPECT_EQ(Preferences().GetInt("meadowLargeLevelIndex", -1), 0);
}

// --- screenshots when the mode is left ---

TEST_F(LargeLevelsServiceFlowTest, LeavingAsksForTheInProgressShotAndAlsoTheCompletedOneOnceWon) {
  const auto inProgress = folder / "player" / "data" / "LargeLevels" / "InProgress" / "meadow";
  const auto completed = folder / "player" / "data" / "LargeLevels" / "Completed" / "meadow";
  struct Case {
    const char* name;
    int finishedPaths;
    std::vector<Screenshot> expected;
  };
  // The unfinished case has to come first: winning marks the record completed, and resetting the
  // index does not take that mark away.
  const Case cases[] = {
      {"unfinished", 3, {{inProgress, ScreenshotType::largeInProgress}}},
      {"completed",
       6,
       {{inProgress, ScreenshotType::largeInProgress}, {completed, ScreenshotType::largeCompleted}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences().SetInt("meadowLargeLevelIndex", 0);
    ASSERT_NO_FATAL_FAILURE(Load("meadow"));
    CompletePaths(c.finishedPaths);
    Transform& root = Level().gameObject().transform();
    // A zoomed and shifted picture, so the checks below show that the screenshot puts scale and
    // position back to their defaults.
    root.localScale = {0.5f, 0.5f, 0.5f};
    root.localPosition = {3, -2, 0};
    // Leaves only the requests made by MakeLevelScreenshot to be compared.
    shots.clear();

    Large().MakeLevelScreenshot();

    EXPECT_EQ(shots, c.expected);
    EXPECT_EQ(root.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(root.Position(), (Vec3{0, 0, 0}));
    int offLayer = 0;
    Level().gameObject().Visit(
        [&](GameObject& object) { offLayer += object.layer() == layers::Level ? 0 : 1; });
    EXPECT_EQ(offLayer, 0) << "the whole picture is on the photographed layer";
    Large().FinishLevelMode();
  }
}

}  // namespace
}  // namespace pb
