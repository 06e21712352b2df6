// Level loading through the real services: the engine's frames, the asset loader in deterministic mode,
// the container, the remote configuration, and small levels built in memory by asset key.
#include "levels/level_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"

namespace pb {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// The negative checks on the captured log mean something only while this matches the wording
// logged when a load is released a second time.
constexpr const char* kReleasedTwice = "released twice";

// The test levels by asset key: the kind of each path in drawing order, 'b' border and 'c' colouring.
// Any other key fails to load, the way a missing level file does.
const std::map<std::string, std::string, std::less<>> kTestLevels = {
    {"outlined", "bcbc"},
    {"colour-pair", "cc"},
    {"single-colour", "c"},
    {"border-only", "bb"},
};
// Handed to the loader as its error text. The failing cases expect it in the log right after the
// quoted key, as in "missing": no level file for this key.
constexpr const char* kMissingReason = "no level file for this key";

// Each path is named "<key>/<kind> <index>", so events and path lists show which level they come from.
std::optional<LevelFile> MakeTestLevel(const std::string& key) {
  // An unknown key gives nullopt, which the loader function in SetUp() turns into a failed load.
  const auto kinds = kTestLevels.find(key);
  if (kinds == kTestLevels.end()) return std::nullopt;
  LevelFile level;
  level.id = key;
  for (std::size_t i = 0; i < kinds->second.size(); ++i) {
    // Anything but 'b' becomes a colouring path, so a mistyped kind in the table shows up as an
    // extra colour path.
    const bool border = kinds->second[i] == 'b';
    // Each path is a horizontal row of four points at a height equal to its index, so no two paths
    // of a level overlap.
    const float y = static_cast<float>(i);
    PathRecord path;
    // The index counts borders and colours together: "bcbc" gives border 0, colour 1, border 2,
    // colour 3. With the borders left out the names keep their gaps, which is how the border tests
    // recognise the remaining paths.
    path.name = key + (border ? "/border " : "/colour ") + std::to_string(i);
    path.isBorder = border;
    path.color = border ? Color::Black() : Color{0.8f, 0.2f, 0.2f, 0.5f};
    path.points = {{0, y}, {1, y}, {2, y}, {3, y}};
    level.paths.push_back(std::move(path));
  }
  return level;
}

// The level key of an instantiated level, read from its first authored path.
std::string KeyOf(const LevelData& level) {
  // Reads the scene children, not the playable path list, and answers "?" for a level without
  // children because front() needs at least one element.
  const auto& children = level.gameObject().children();
  if (children.empty()) return "?";
  const std::string& name = children.front()->name();
  // "colour-pair/colour 0" gives "colour-pair". Without a slash find() returns npos and the whole
  // name is kept.
  return name.substr(0, name.find('/'));
}

// Goes through BasePathItems, the list the game plays, so border paths that were left out are
// missing here too and the order is the playing order.
std::vector<std::string> PathNames(const LevelData& level) {
  std::vector<std::string> names;
  for (const BasePathItem* path : level.BasePathItems) names.push_back(path->gameObject().name());
  return names;
}

// How many times the loader function ran per key. It runs on the loader's worker thread.
class LoadCounter {
 public:
  void Add(const std::string& key) {
    // The worker thread adds while the test thread reads, so both sides take the lock.
    std::lock_guard lock(_mutex);
    ++_counts[key];
  }
  int operator[](const std::string& key) const {
    std::lock_guard lock(_mutex);
    // Looks up with find() because the map's own operator[] would insert a zero entry, which a
    // const method can't do. A key that was never requested counts as 0.
    const auto found = _counts.find(key);
    return found == _counts.end() ? 0 : found->second;
  }

 private:
  // Mutable so that the const operator[] can lock it.
  mutable std::mutex _mutex;
  std::map<std::string, int, std::less<>> _counts;
};

// The level events of the services in the order they were raised; the large service's carry "large ".
class Journal {
 public:
  // The handlers hold a copy of the prefix, because callers pass a literal and the temporary
  // string is gone once this call returns. They also hold this journal's address, so it must not
  // move or die before Detach().
  void Attach(ILevelService& service, const std::string& prefix) {
    // Builds a handler for an event without arguments. It keeps the bare pointer to the event
    // name, which is fine for string literals but not for a temporary string.
    auto note = [this, prefix](const char* event) {
      return [this, prefix, event] { _events.push_back(prefix + event); };
    };
    _bag += service.OnLevelPreloaded.Subscribe(note("OnLevelPreloaded"));
    _bag += service.OnPreLevelStarted.Subscribe(note("OnPreLevelStarted"));
    _bag += service.OnLevelStarted.Subscribe(note("OnLevelStarted"));
    _bag += service.OnStartPath.Subscribe([this, prefix](BasePathItem& path) {
      _events.push_back(prefix + "OnStartPath " + path.gameObject().name());
    });
    _bag += service.PreLevelWon.Subscribe(note("PreLevelWon"));
    _bag += service.OnLevelWon.Subscribe(note("OnLevelWon"));
    _bag += service.PostLevelWon.Subscribe(note("PostLevelWon"));
    _bag += service.PreLevelFinished.Subscribe(note("PreLevelFinished"));
    _bag += service.OnLevelFinished.Subscribe(note("OnLevelFinished"));
    _bag += service.OnResetDataBetweenLevels.Subscribe(note("OnResetDataBetweenLevels"));
    _bag += service.OnNextLevelClicked.Subscribe(note("OnNextLevelClicked"));
    // Adds the key of the received level, so a test can tell which level arrived and not just that
    // one did.
    _bag += service.OnLevelDataUpdated.Subscribe([this, prefix](LevelData& level) {
      _events.push_back(prefix + "OnLevelDataUpdated " + KeyOf(level));
    });
  }

  // Everything raised since the mark; Mark() itself gives the current position.
  std::size_t Mark() const { return _events.size(); }
  // Copies the tail, so the result stays as it was while later events are added. A mark remains
  // usable because events are appended and not removed; it must not exceed the current size.
  std::vector<std::string> Since(std::size_t mark) const {
    return {_events.begin() + static_cast<std::ptrdiff_t>(mark), _events.end()};
  }
  // Refers to the live list: it grows with later events, and a callback can look at its last entry
  // while a level is starting.
  const std::vector<std::string>& All() const { return _events; }
  // Ends the subscriptions but keeps the recorded events.
  void Detach() { _bag.Clear(); }

 private:
  std::vector<std::string> _events;
  SubscriptionBag _bag;
};

// The events of one level start, from the received level data on.
std::vector<std::string> StartEvents(const std::string& firstPath, const std::string& prefix = "") {
  // The path name carries the level key, so "colour-pair/colour 0" is enough to expect
  // "OnLevelDataUpdated colour-pair" first and "OnStartPath colour-pair/colour 0" last.
  const std::string key = firstPath.substr(0, firstPath.find('/'));
  return {prefix + "OnLevelDataUpdated " + key, prefix + "OnPreLevelStarted", prefix + "OnLevelStarted",
          prefix + "OnStartPath " + firstPath};
}

// The events expected whenever a level is left, whether through the next level, a restart or the
// end of the mode.
std::vector<std::string> FinishEvents(const std::string& prefix = "") {
  return {prefix + "PreLevelFinished", prefix + "OnLevelFinished", prefix + "OnResetDataBetweenLevels"};
}

// What a derived fixture can change before SetUp() builds the services. A designated initialiser
// that names one field leaves the other at its default here.
struct WorldSettings {
  std::vector<std::string> classicLevels{"outlined", "colour-pair", "single-colour"};
  int lineDrawing = 1;  // the remote value that turns border drawing on
};

// The services wired as the game wires them, with the level asset type served from kTestLevels.
// Large pictures: "big-outlined" and "big-colour" load levels of the set, "broken" one that is missing.
class LevelLoadingTest : public ::testing::Test {
 protected:
  // Settings come in through the constructor because SetUp() already consumes them; changing them
  // in a test body would be too late.
  explicit LevelLoadingTest(WorldSettings settings = {}) : _settings(std::move(settings)) {}

  void SetUp() override {
    _sdk = std::make_unique<VantorStandIn>(VantorStandInSettings{
        .overrides = {{"gameplay_lineDrawing", std::to_string(_settings.lineDrawing)},
                      {"gameplay_levelsSpeed", "1"}},
    });
    // Has to come before the container is built and the services are resolved, so that they find
    // the overridden remote values.
    Vantor::Install(_sdk.get());
    assets.RegisterType<LevelFile>([this](const std::string& key, std::string& error) {
      // Counted before the lookup, so a load that fails is counted as well. This runs on the
      // worker thread, hence the locking in LoadCounter.
      loads.Add(key);
      auto level = MakeTestLevel(key);
      if (!level) {
        // A failure is reported as an error text together with an empty pointer.
        error = kMissingReason;
        return std::shared_ptr<const LevelFile>();
      }
      return std::make_shared<const LevelFile>(std::move(*level));
    });
    // Finished loads are delivered at the start of a frame. A test therefore controls when a load
    // completes: nothing arrives between two statements unless a Frame() runs.
    _frameHooks += engine.OnFrameBegin().Subscribe([this] { assets.PumpCompletions(); });

    _sequence.listOfLevels = _settings.classicLevels;
    _largeConfigs.levels.emplace_back(preferences, "big-outlined", "outlined", 0, false);
    _largeConfigs.levels.emplace_back(preferences, "big-colour", "colour-pair", 0, false);
    _largeConfigs.levels.emplace_back(preferences, "broken", "missing", 0, false);

    _container = std::make_unique<Container>();
    Container& c = *_container;
    c.RegisterInstance<Engine>(engine);
    c.RegisterInstance<AssetLoader>(assets);
    c.RegisterInstance<PreferencesStore>(preferences);
    c.RegisterInstance<Container>(c);
    c.Register<RemoteConfigsService>([](Container&) { return std::make_unique<RemoteConfigsService>(); });
    c.RegisterInstance<LevelSequence>(_sequence);
    c.RegisterInstance<LargeLevelsConfigs>(_largeConfigs);
    c.Register<ClassicLevelService>([this](Container& from) {
      return std::make_unique<ClassicLevelService>(from, from.Resolve<RemoteConfigsService>(),
                                                   from.Resolve<LevelSequence>(), preferences);
    });
    c.Register<LargeLevelsService>([](Container& from) {
      return std::make_unique<LargeLevelsService>(from.Resolve<LargeLevelsConfigs>(), from,
                                                  from.Resolve<RemoteConfigsService>());
    });
    // All registrations must be in place by now, since the Classic() and Large() calls below
    // resolve services from the container.
    c.Build();
    // Both services write to one journal, which keeps their relative order. Classic events have no
    // prefix, so "OnLevelStarted" and "large OnLevelStarted" are different entries.
    journal.Attach(Classic(), "");
    journal.Attach(Large(), "large ");
  }

  void TearDown() override {
    // The subscriptions end while the services whose events they watch still exist, and the
    // teardown below adds nothing to the journal.
    journal.Detach();
    // Level objects first, then the services that loaded them, then the SDK they read.
    engine.DestroyAllObjects();
    _container.reset();
    Vantor::Install(nullptr);
    _sdk.reset();
  }

  // The tests count on repeated calls yielding the same service, because the journal subscribes
  // just once in SetUp().
  ClassicLevelService& Classic() { return _container->Resolve<ClassicLevelService>(); }
  LargeLevelsService& Large() { return _container->Resolve<LargeLevelsService>(); }
  LevelManager& ClassicManager() { return Classic().LevelManager(); }

  // One step pumps the finished loads first, so a level requested before it can be in the scene
  // when it returns.
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Roots of the scene that carry a level, those waiting for the end of the frame to go included.
  std::vector<GameObject*> LevelRoots() {
    // Since a root on its way out still counts, tests that replace a level run further frames
    // before they expect a single root.
    std::vector<GameObject*> roots;
    for (const auto& root : engine.activeScene().roots())
      if (root->GetComponent<LevelData>()) roots.push_back(root.get());
    return roots;
  }

  // Completes the current level's paths one after the other until the level is won.
  static void WinLevel(ILevelService& service) {
    bool won = false;
    // Captures a local by reference, so the subscription must end with this function; being a
    // local itself, it does.
    const Subscription wins = service.OnLevelWon.Subscribe([&won] { won = true; });
    // The bound turns a level that cannot be won into a failed assertion instead of an endless
    // loop. The longest test level has four paths, well below 16.
    for (int path = 0; !won && path < 16; ++path) {
      // ASSERT_ leaves just this helper, not the calling test. Callers wrap the call in
      // ASSERT_NO_FATAL_FAILURE so that they stop too.
      ASSERT_NE(service.LevelData(), nullptr) << "no level to win";
      // Completing the current path moves the level on to its next one, so "outlined" takes four
      // rounds with borders and two without. The win is raised inside this call, which is why the
      // loop needs no frames.
      service.CompletePath(*service.LevelData()->GetCurrentPath());
    }
    ASSERT_TRUE(won) << "the level was never won";
  }

  // The classic level at index 0 ("outlined") loaded and started.
  void StartFirstClassicLevel() {
    Classic().LoadLevelNow();
    // A single frame is enough, as the load is delivered and the level started within it.
    Frame();
    ASSERT_NE(Classic().LevelData(), nullptr) << "the first classic level did not start";
  }

  // Collects the logged lines, so tests can demand either a particular error or complete silence.
  ErrorLogCapture log;
  LoadCounter loads;  // outlives the loader that counts into it
  Engine engine;
  // In this mode completions wait for PumpCompletions(), which the frame hook from SetUp() calls.
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  Journal journal;

 private:
  WorldSettings _settings;
  std::unique_ptr<VantorStandIn> _sdk;
  LevelSequence _sequence;
  LargeLevelsConfigs _largeConfigs;
  // Declared after the engine and the loader, so it is destroyed before them. Its handler uses the
  // loader and is subscribed to an engine event.
  SubscriptionBag _frameHooks;
  std::unique_ptr<Container> _container;
};

// --- Loading a level ---

TEST_F(LevelLoadingTest, LoadLevelNowStartsTheLevelOnTheNextFrame) {
  // No frame has run yet, so the request is made but its result cannot have been delivered.
  Classic().LoadLevelNow();
  EXPECT_THAT(journal.All(), IsEmpty()) << "nothing happens before the load completes";
  EXPECT_THAT(LevelRoots(), IsEmpty());

  Frame();
  // A direct load raises OnLevelPreloaded too, ahead of the start events, so that event alone does
  // not mean the level is waiting for a click.
  std::vector<std::string> expected = {"OnLevelPreloaded"};
  for (const std::string& event : StartEvents("outlined/border 0")) expected.push_back(event);
  EXPECT_THAT(journal.All(), ElementsAreArray(expected));

  const std::vector<GameObject*> roots = LevelRoots();
  ASSERT_THAT(roots, SizeIs(1));
  LevelData* level = roots.front()->GetComponent<LevelData>();
  EXPECT_EQ(Classic().LevelData(), level);
  EXPECT_EQ(ClassicManager().CurrentLevelData(), level);
  EXPECT_THAT(PathNames(*level), ElementsAre("outlined/border 0", "outlined/colour 1", "outlined/border 2",
                                             "outlined/colour 3"));
  // Borders count as paths here because the default settings turn line drawing on: "bcbc" gives 4.
  EXPECT_EQ(Classic().PathInLevelCount(), 4);
  EXPECT_EQ(level->GetCurrentPath(), level->BasePathItems.front());

  EXPECT_EQ(assets.LiveLoads(), 1u);
  EXPECT_EQ(loads["outlined"], 1);
  EXPECT_TRUE(assets.IsValid(ClassicManager().CurrentLevelHandle()));
  EXPECT_EQ(ClassicManager().CurrentLevelHandle(), ClassicManager().NextLevelHandle())
      << "right after an instantiation both handles name the one load";

  // The extra frames would reveal a second start or a second instance caused by a completion
  // handled twice.
  const std::size_t settled = journal.Mark();
  Frames(5);
  EXPECT_THAT(journal.Since(settled), IsEmpty()) << "a level starts once";
  EXPECT_THAT(LevelRoots(), SizeIs(1));
  EXPECT_EQ(assets.LiveLoads(), 1u);
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(LevelLoadingTest, LargePictureStartsAndThenRunsItsCallback) {
  int callbacks = 0;
  bool startedBeforeCallback = false;
  Large().LoadLevelNow("big-colour", [&] {
    ++callbacks;
    // The order has to be checked inside the callback, since afterwards the journal no longer
    // shows when it ran. The emptiness test comes first because back() needs an entry.
    startedBeforeCallback =
        !journal.All().empty() && journal.All().back() == "large OnStartPath colour-pair/colour 0";
  });
  EXPECT_EQ(callbacks, 0);

  // More frames than the load needs, so that a callback run twice would be counted as well.
  Frames(3);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(startedBeforeCallback) << "the callback runs after the level has started";
  EXPECT_THAT(journal.All(), Contains("large OnLevelStarted"));
  EXPECT_THAT(journal.All(), Not(Contains("OnLevelStarted"))) << "the classic service stays out of it";
  EXPECT_EQ(assets.LiveLoads(), 1u);
  EXPECT_EQ(loads["colour-pair"], 1);
}

// --- Loads that fail ---

enum class Request { classicLoad, largeByIndex, largeById };

// One request that cannot succeed. The classic list is part of the case because the fixture needs
// it before the services exist.
struct FailedLoad {
  const char* label;
  std::vector<std::string> classicLevels;
  Request request;
  std::string expectedInLog;  // the part of the error line that names what was wrong
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw
// contents of the case.
void PrintTo(const FailedLoad& failed, std::ostream* out) { *out << failed.label; }

class FailedLoadTest : public LevelLoadingTest, public ::testing::WithParamInterface<FailedLoad> {
 protected:
  // The parameter is already set when the fixture is constructed, so it can shape the settings
  // that SetUp() uses.
  FailedLoadTest() : LevelLoadingTest({.classicLevels = GetParam().classicLevels}) {}
};

TEST_P(FailedLoadTest, LogsAndStartsNothing) {
  // Stays 0 trivially in the cases without a callback; the check matters for largeById, the one
  // request that passes it.
  int callbacks = 0;
  switch (GetParam().request) {
    case Request::classicLoad:
      Classic().LoadLevelNow();
      break;
    case Request::largeByIndex:
      // Without an id this asks for a picture by position, which the case table expects to fail
      // with "position 0" even though three pictures are configured.
      Large().LoadLevelNow();
      break;
    case Request::largeById:
      Large().LoadLevelNow("broken", [&callbacks] { ++callbacks; });
      break;
  }
  Frames(3);

  EXPECT_TRUE(log.Contains(GetParam().expectedInLog)) << ::testing::PrintToString(log.Lines());
  EXPECT_THAT(journal.All(), IsEmpty()) << "neither preloaded nor started";
  EXPECT_EQ(callbacks, 0);
  EXPECT_THAT(LevelRoots(), IsEmpty());
  EXPECT_EQ(Classic().LevelData(), nullptr);
  EXPECT_EQ(Large().LevelData(), nullptr);
  EXPECT_EQ(assets.LiveLoads(), 0u) << "a failed load holds nothing";
  // An error line is expected here, so the log can't be required to be empty; just the double
  // release is ruled out.
  EXPECT_FALSE(log.Contains(kReleasedTwice));
}

// The first case puts a loadable level after the missing one, so a load that skipped ahead would
// show up in the journal. The second passes an empty list, which leaves even position 0 out of
// range.
INSTANTIATE_TEST_SUITE_P(
    LevelLoading, FailedLoadTest,
    ::testing::Values(FailedLoad{"classic level whose file is missing",
                                 {"missing", "outlined"},
                                 Request::classicLoad,
                                 std::string("\"missing\": ") + kMissingReason},
                      FailedLoad{
                          "classic position outside an empty list", {}, Request::classicLoad, "position 0"},
                      FailedLoad{"large picture by index", {"outlined"}, Request::largeByIndex, "position 0"},
                      FailedLoad{"large picture whose file is missing",
                                 {"outlined"},
                                 Request::largeById,
                                 std::string("\"missing\": ") + kMissingReason}));

// --- From a won level to the next one ---

TEST_F(LevelLoadingTest, NextLevelInstantiatesThePreloadWithoutLoadingItAgain) {
  ASSERT_NO_FATAL_FAILURE(StartFirstClassicLevel());
  GameObject* wonRoot = LevelRoots().front();
  // Taken before the win, because the manager's current handle names another load once the next
  // level is in the scene.
  const AssetHandle wonLoad = ClassicManager().CurrentLevelHandle();

  const std::size_t winMark = journal.Mark();
  ASSERT_NO_FATAL_FAILURE(WinLevel(Classic()));
  // Delivers the preload that the win requested. Without this frame the click below would find it
  // unfinished, which is the case of the next test.
  Frame();
  // The first path started before the mark, so the list begins with the second one.
  EXPECT_THAT(journal.Since(winMark),
              ElementsAre("OnStartPath outlined/colour 1", "OnStartPath outlined/border 2",
                          "OnStartPath outlined/colour 3", "PreLevelWon", "OnLevelWon", "PostLevelWon",
                          "OnLevelPreloaded"))
      << "the won level ends and the next one is loaded, not started";
  EXPECT_EQ(loads["colour-pair"], 1);
  EXPECT_EQ(assets.LiveLoads(), 2u) << "the won level and the preloaded one";
  EXPECT_THAT(LevelRoots(), ElementsAre(wonRoot)) << "the won level stays behind the level-end windows";

  // What the new level sees when it arrives.
  bool wonLoadHeld = true;
  // These start at values the checks below reject, so the test also fails if the event is never
  // raised.
  bool wonRootLeaving = false;
  std::size_t liveLoadsOnArrival = 0;
  const Subscription arrival = Classic().OnLevelDataUpdated.Subscribe([&](LevelData&) {
    wonLoadHeld = assets.IsValid(wonLoad);
    // The old root can still be asked here, as destroyed objects stay until the end of the frame
    // and no frame runs during the click.
    wonRootLeaving = wonRoot->IsDestroyed();
    liveLoadsOnArrival = assets.LiveLoads();
  });

  const std::size_t nextMark = journal.Mark();
  // The preload is finished, so finishing the old level and starting the new one both happen
  // inside this call.
  Classic().NextLevelClicked();
  std::vector<std::string> expected = {"OnNextLevelClicked"};
  for (const std::string& event : FinishEvents()) expected.push_back(event);
  for (const std::string& event : StartEvents("colour-pair/colour 0")) expected.push_back(event);
  EXPECT_THAT(journal.Since(nextMark), ElementsAreArray(expected)) << "all within the click";
  EXPECT_FALSE(wonLoadHeld) << "the won level's load is released before the next level arrives";
  EXPECT_TRUE(wonRootLeaving) << "the won level is on its way out before the next level arrives";
  EXPECT_EQ(liveLoadsOnArrival, 1u);

  Frames(2);
  EXPECT_EQ(loads["colour-pair"], 1) << "the preloaded asset is used as it is";
  const std::vector<GameObject*> roots = LevelRoots();
  ASSERT_THAT(roots, SizeIs(1)) << "the won level is gone at the end of the frame";
  // Compares addresses without touching the old object, which is gone by now. They can't coincide
  // by reuse, because the new level was created while the old one still existed.
  EXPECT_NE(roots.front(), wonRoot);
  EXPECT_EQ(roots.front()->GetComponent<LevelData>(), Classic().LevelData());
  EXPECT_EQ(KeyOf(*Classic().LevelData()), "colour-pair");
  EXPECT_EQ(assets.LiveLoads(), 1u);
  EXPECT_EQ(ClassicManager().CurrentLevelHandle(), ClassicManager().NextLevelHandle());
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(LevelLoadingTest, NextBeforeThePreloadArrivesLoadsTheNextLevelInFull) {
  ASSERT_NO_FATAL_FAILURE(StartFirstClassicLevel());
  ASSERT_NO_FATAL_FAILURE(WinLevel(Classic()));
  Classic().NextLevelClicked();  // same frame: the preload is still in flight
  // The one remaining load is the new, full load of the next level.
  EXPECT_EQ(assets.LiveLoads(), 1u) << "the scene level and the unfinished preload are both let go";

  // Set after the click, so the finish events are left out and the list shows what the new load
  // alone brings.
  const std::size_t mark = journal.Mark();
  // Enough frames for a late result of the abandoned preload to surface as a second
  // OnLevelPreloaded or a second level.
  Frames(3);
  std::vector<std::string> expected = {"OnLevelPreloaded"};
  for (const std::string& event : StartEvents("colour-pair/colour 0")) expected.push_back(event);
  EXPECT_THAT(journal.Since(mark), ElementsAreArray(expected)) << "the next level starts exactly once";
  EXPECT_THAT(LevelRoots(), SizeIs(1));
  EXPECT_EQ(assets.LiveLoads(), 1u);
  EXPECT_FALSE(log.Contains(kReleasedTwice));
}

TEST_F(LevelLoadingTest, RestartAfterAWinReleasesThePreloadAndLoadsTheWonLevelAgain) {
  ASSERT_NO_FATAL_FAILURE(StartFirstClassicLevel());
  GameObject* wonRoot = LevelRoots().front();
  ASSERT_NO_FATAL_FAILURE(WinLevel(Classic()));
  Frame();
  const AssetHandle preload = ClassicManager().NextLevelHandle();
  // Makes sure the case is a finished preload that has to be released, not one still in flight.
  ASSERT_TRUE(assets.IsDone(preload));

  const std::size_t mark = journal.Mark();
  Classic().RestartLevelClicked();
  // Unlike the next-level click, the restart has no loaded asset to use, so the click ends the old
  // level and the start follows a frame later.
  EXPECT_THAT(journal.Since(mark), ElementsAreArray(FinishEvents())) << "the new start waits for its load";
  EXPECT_FALSE(assets.IsValid(preload)) << "the preloaded next level is released";
  EXPECT_EQ(assets.LiveLoads(), 1u) << "only the new load of the restarted level";

  Frame();
  // The mark is still the one from before the click, so the finish events are expected again in
  // front of the load and start events.
  std::vector<std::string> expected = FinishEvents();
  expected.push_back("OnLevelPreloaded");
  for (const std::string& event : StartEvents("outlined/border 0")) expected.push_back(event);
  EXPECT_THAT(journal.Since(mark), ElementsAreArray(expected));
  // One load for the first start and one for the restart, whereas the next level was loaded once,
  // for the preload that was let go.
  EXPECT_EQ(loads["outlined"], 2) << "the restarted level is loaded again from its asset";
  EXPECT_EQ(loads["colour-pair"], 1);
  const std::vector<GameObject*> roots = LevelRoots();
  ASSERT_THAT(roots, SizeIs(1));
  EXPECT_NE(roots.front(), wonRoot) << "a fresh instance, not the won one";
  EXPECT_EQ(assets.LiveLoads(), 1u);
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(LevelLoadingTest, WinningALargePictureLoadsNothingNext) {
  Large().LoadLevelNow("big-outlined", nullptr);
  Frame();
  ASSERT_NO_FATAL_FAILURE(WinLevel(Large()));
  // The win is complete before the mark is set, so anything recorded later would come from an
  // unwanted preload.
  ASSERT_EQ(journal.All().back(), "large PostLevelWon");
  const std::size_t mark = journal.Mark();
  Frames(3);
  EXPECT_THAT(journal.Since(mark), IsEmpty()) << "no next picture is preloaded";
  EXPECT_EQ(loads["outlined"], 1);
  EXPECT_EQ(assets.LiveLoads(), 1u) << "only the picture in the scene";
  EXPECT_THAT(LevelRoots(), SizeIs(1));
}

// --- Leaving a level mode ---

enum class Leave { classicMidLevel, largeMidLevel, classicAfterWin, classicWhileLoading };

// One moment at which the mode is left; the moment decides how many loads are live and whether a
// level is in the scene.
struct LeaveCase {
  const char* label;
  Leave when;
};

void PrintTo(const LeaveCase& leave, std::ostream* out) { *out << leave.label; }

class LeaveModeTest : public LevelLoadingTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveModeTest, ReleasesEveryLoadOnceAndRemovesTheLevel) {
  const Leave when = GetParam().when;
  const bool large = when == Leave::largeMidLevel;
  // The two services have different types, so one side is cast to the shared interface to give the
  // conditional a common type.
  ILevelService& service = large ? static_cast<ILevelService&>(Large()) : Classic();
  if (large)
    Large().LoadLevelNow("big-outlined", nullptr);
  else
    Classic().LoadLevelNow();
  // Skipping the frame leaves the load in flight, so FinishLevelMode() has to drop a load whose
  // level never existed.
  if (when != Leave::classicWhileLoading) Frame();
  if (when == Leave::classicAfterWin) {
    ASSERT_NO_FATAL_FAILURE(WinLevel(Classic()));
    Frame();
    // The won level and the preload are both held, and leaving the mode has to give back each of
    // them.
    ASSERT_EQ(assets.LiveLoads(), 2u);
  }

  const std::size_t mark = journal.Mark();
  service.FinishLevelMode();
  // The finish events are expected in the loading case too, although no level had started.
  EXPECT_THAT(journal.Since(mark), ElementsAreArray(FinishEvents(large ? "large " : "")));
  EXPECT_EQ(assets.LiveLoads(), 0u);

  // Gives the dropped load a chance to be delivered; had it not been cancelled, a level would
  // start here.
  Frames(3);
  EXPECT_THAT(journal.Since(mark), ElementsAreArray(FinishEvents(large ? "large " : "")))
      << "nothing starts after the mode was left";
  EXPECT_THAT(LevelRoots(), IsEmpty());
  EXPECT_EQ(assets.LiveLoads(), 0u);
  EXPECT_THAT(log.Lines(), IsEmpty()) << "in particular no load is released twice";
}

INSTANTIATE_TEST_SUITE_P(
    LevelLoading, LeaveModeTest,
    ::testing::Values(LeaveCase{"classic in the middle of a level", Leave::classicMidLevel},
                      LeaveCase{"large in the middle of a picture", Leave::largeMidLevel},
                      LeaveCase{"classic after a win, next level preloaded", Leave::classicAfterWin},
                      LeaveCase{"classic while the level is still loading", Leave::classicWhileLoading}));

// --- Border paths come from the remote configuration only ---

enum class Entry { classicLoad, classicNextLevel, largeLoad };

// One way of bringing in a level under one remote value, with the paths that must remain.
struct BorderCase {
  const char* label;
  int lineDrawing;
  Entry entry;  // each passes its own includeBorders: true, false and true
  std::vector<std::string> expectedPaths;
};

void PrintTo(const BorderCase& border, std::ostream* out) { *out << border.label; }

const std::vector<std::string> kAllOutlinedPaths = {"outlined/border 0", "outlined/colour 1",
                                                    "outlined/border 2", "outlined/colour 3"};
// The indices stay those of the full level, so the first path is "colour 1" and there is no
// "colour 0".
const std::vector<std::string> kOutlinedColourPaths = {"outlined/colour 1", "outlined/colour 3"};

class BorderInclusionTest : public LevelLoadingTest, public ::testing::WithParamInterface<BorderCase> {
 protected:
  // Both positions hold "outlined", so the next-level entry ends on the same paths as the first
  // load and one expected list serves every entry.
  BorderInclusionTest()
      : LevelLoadingTest({.classicLevels = {"outlined", "outlined"}, .lineDrawing = GetParam().lineDrawing}) {
  }
};

TEST_P(BorderInclusionTest, FollowsTheRemoteValueWhateverTheCallerPasses) {
  // Points at the service whose level is checked after the switch; the large entry redirects it.
  ILevelService* service = &Classic();
  switch (GetParam().entry) {
    case Entry::classicLoad:
      Classic().LoadLevelNow();
      break;
    case Entry::classicNextLevel:
      ASSERT_NO_FATAL_FAILURE(StartFirstClassicLevel());
      ASSERT_NO_FATAL_FAILURE(WinLevel(Classic()));
      // Finishes the preload, so the click takes the path that instantiates an already loaded
      // asset.
      Frame();
      Classic().NextLevelClicked();
      break;
    case Entry::largeLoad:
      service = &Large();
      Large().LoadLevelNow("big-outlined", nullptr);
      break;
  }
  // Delivers the pending load in the two load entries. After the next-level click the new level is
  // already there, and this frame lets the won one leave, so that a single root remains.
  Frame();

  ASSERT_NE(service->LevelData(), nullptr);
  const LevelData& level = *service->LevelData();
  EXPECT_THAT(PathNames(level), ElementsAreArray(GetParam().expectedPaths));
  EXPECT_EQ(service->PathInLevelCount(), static_cast<int>(GetParam().expectedPaths.size()));
  // Play has to begin at the first path that is left, which is "colour 1" when the leading border
  // is dropped.
  EXPECT_EQ(level.GetCurrentPath()->gameObject().name(), GetParam().expectedPaths.front());
  EXPECT_THAT(LevelRoots(), SizeIs(1));
}

// Three entries times two remote values. The expected list changes with the value and not with the
// entry.
INSTANTIATE_TEST_SUITE_P(
    LevelLoading, BorderInclusionTest,
    ::testing::Values(BorderCase{"drawing off, first load", 0, Entry::classicLoad, kOutlinedColourPaths},
                      BorderCase{"drawing off, next level", 0, Entry::classicNextLevel, kOutlinedColourPaths},
                      BorderCase{"drawing off, large picture", 0, Entry::largeLoad, kOutlinedColourPaths},
                      BorderCase{"drawing on, first load", 1, Entry::classicLoad, kAllOutlinedPaths},
                      BorderCase{"drawing on, next level", 1, Entry::classicNextLevel, kAllOutlinedPaths},
                      BorderCase{"drawing on, large picture", 1, Entry::largeLoad, kAllOutlinedPaths}));

class BordersOffTest : public LevelLoadingTest {
 protected:
  // "border-only" consists of "bb", so with drawing off none of its paths remain.
  BordersOffTest() : LevelLoadingTest({.classicLevels = {"border-only", "outlined"}, .lineDrawing = 0}) {}
};

TEST_F(BordersOffTest, LevelOfOnlyBorderPathsIsLoggedAndNotStarted) {
  Classic().LoadLevelNow();
  Frames(2);

  EXPECT_TRUE(log.Contains("border-only")) << ::testing::PrintToString(log.Lines());
  // The journal need not be empty, since the asset itself loads and OnLevelPreloaded may be
  // raised; what must not follow is the level data or the start.
  EXPECT_THAT(journal.All(), Not(Contains("OnLevelStarted")));
  EXPECT_THAT(journal.All(), Not(Contains(HasSubstr("OnLevelDataUpdated"))));
  EXPECT_EQ(Classic().LevelData(), nullptr);
  EXPECT_THAT(LevelRoots(), IsEmpty()) << "the empty level is removed again";
  EXPECT_EQ(assets.LiveLoads(), 0u);
  EXPECT_FALSE(log.Contains(kReleasedTwice));
}

// --- Overlapping requests ---

TEST_F(LevelLoadingTest, SecondLoadWhileTheFirstIsInFlightReplacesIt) {
  int firstCallbacks = 0;
  int secondCallbacks = 0;
  // Both requests are made before any frame, so the first cannot have been delivered when the
  // second replaces it.
  Large().LoadLevelNow("big-outlined", [&firstCallbacks] { ++firstCallbacks; });
  Large().LoadLevelNow("big-colour", [&secondCallbacks] { ++secondCallbacks; });
  Frames(4);

  EXPECT_EQ(firstCallbacks, 0);
  EXPECT_EQ(secondCallbacks, 1);
  // A single OnLevelPreloaded is expected, so the replaced load must not announce itself either.
  std::vector<std::string> expected = {"large OnLevelPreloaded"};
  for (const std::string& event : StartEvents("colour-pair/colour 0", "large ")) expected.push_back(event);
  EXPECT_THAT(journal.All(), ElementsAreArray(expected)) << "only the second level is instantiated";
  const std::vector<GameObject*> roots = LevelRoots();
  ASSERT_THAT(roots, SizeIs(1));
  EXPECT_EQ(KeyOf(*roots.front()->GetComponent<LevelData>()), "colour-pair");
  EXPECT_EQ(assets.LiveLoads(), 1u) << "the replaced load is not leaked";
  EXPECT_THAT(log.Lines(), IsEmpty());
}

}  // namespace
}  // namespace pb
