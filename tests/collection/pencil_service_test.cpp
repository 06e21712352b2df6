/*
 * Runs the pencil service against a real classic level service and a preferences store, and checks
 * which pencil is current, which are unlocked and how far the next one has filled. Level starts
 * and wins are raised on the classic service, reach the pencil service through its handlers, and
 * are read back from the service or from the stored keys. The store belongs to the fixture and not
 * to the service, so a test can set up a state by writing keys or replace the service and see what
 * remains.
 */
#include "collection/pencil_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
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

// The order of the pairs is the order of the collection, and so fixes the index of each pencil: in
// the example "graphite" is 0 and "marker" is 2.
PencilConfigs Collection(const std::vector<std::pair<std::string, int>>& pencils) {
  PencilConfigs configs;
  for (const auto& [id, openLevel] : pencils) {
    PencilData& pencil = configs.Pencils.emplace_back();
    pencil.ID = id;
    pencil.OpenLevel = openLevel;
  }
  return configs;
}

// The worked example's collection: owned from the start, then earned at levels 4 and 8.
PencilConfigs ExampleCollection() { return Collection({{"graphite", 0}, {"crayon", 4}, {"marker", 8}}); }

// The pencil service over a real classic level service, composed as at start-up: the classic service is
// initialised before the pencil service, whose handlers then come before anyone subscribing later.
class PencilServiceTest : public ::testing::Test {
 protected:
  PencilServiceTest() {
    testing::LoadLevelsAsEmpty(_assets);
    _container.RegisterInstance<Engine>(_engine);
    _container.RegisterInstance<AssetLoader>(_assets);
    _container.Build();
    Vantor::Install(&_standIn);
    for (int i = 0; i < 30; ++i) _sequence.listOfLevels.push_back("levels/classic/" + std::to_string(i));
    _classic = std::make_unique<ClassicLevelService>(_container, _configs, _sequence, preferences);
    _classic->Initialize();
  }
  ~PencilServiceTest() override {
    _service.reset();
    _classic.reset();
    Vantor::Install(nullptr);
  }

  // A second call replaces the service, so a reference returned by an earlier call dangles. The
  // assignment destroys the old service before the new one is initialised.
  PencilService& MakeService(PencilConfigs configs = ExampleCollection()) {
    _service = std::make_unique<PencilService>(std::move(configs), *_classic, preferences);
    _service->Initialize();
    return *_service;
  }

  ClassicLevelService& Classic() { return *_classic; }

  // A classic level starts and is won, as the level flow raises it (the win moves "LevelShow" on).
  void PlayClassicLevel() {
    _classic->LevelStarted();
    _classic->LevelWon();
  }

  // Shared by both services and kept across MakeService calls, so a new service starts from
  // whatever the last one stored.
  PreferencesStore preferences;

 private:
  Engine _engine;
  AssetLoader _assets{AssetLoader::Completion::deterministic};
  Container _container;
  RemoteConfigsService _configs;
  VantorStandIn _standIn{VantorStandInSettings{}};
  LevelSequence _sequence;
  std::unique_ptr<ClassicLevelService> _classic;
  std::unique_ptr<PencilService> _service;
};

TEST_F(PencilServiceTest, AFreshStartOwnsTheFirstPencilAndDrawsWithIt) {
  const PencilService& service = MakeService();
  EXPECT_EQ(service.PencilsCount(), 3);
  EXPECT_EQ(service.CurrentPencilIndex(), 0);
  EXPECT_EQ(service.CurrentPencil().ID, "graphite");
  EXPECT_EQ(preferences.GetInt("PencilIDgraphite"), 1);
  EXPECT_TRUE(service.IsPencilUnlocked("graphite"));
  EXPECT_FALSE(service.IsPencilUnlocked("crayon"));
  EXPECT_FALSE(service.AllPencilsOpened());
  // With only "graphite" owned, the first locked pencil is "crayon" at index 1.
  EXPECT_EQ(service.GetFirstLockedPencilIndex(), 1);
  EXPECT_EQ(service.PencilInProgressPercents(), 0);
  // Before any level has started, the pencil in progress comes from the shown level number (1).
  EXPECT_EQ(service.PencilInProgress().ID, "crayon");
}

TEST_F(PencilServiceTest, TheStoredIndexWrapsAndANegativeOneIsNeverStored) {
  PencilService& service = MakeService();
  // With three pencils, 7 is stored unchanged and wraps only on reading: 7 mod 3 is 1. Negative
  // values are replaced by 0 before they are stored.
  const struct {
    int written;
    int stored;
    int read;
  } cases[] = {{2, 2, 2}, {3, 3, 0}, {7, 7, 1}, {-1, 0, 0}, {-40, 0, 0}};
  for (const auto& c : cases) {
    service.SetCurrentPencilIndex(c.written);
    // The fallback of -99 tells a stored 0 from a key that was never written.
    EXPECT_EQ(preferences.GetInt("CurrentPencilIndexKey", -99), c.stored) << "wrote " << c.written;
    EXPECT_EQ(service.CurrentPencilIndex(), c.read) << "wrote " << c.written;
  }
  // Only a damaged store holds a negative index: it reads as the first pencil.
  preferences.SetInt("CurrentPencilIndexKey", -5);
  EXPECT_EQ(service.CurrentPencilIndex(), 0);
}

TEST_F(PencilServiceTest, StepperStaysOnTheFirstAndWrapsPastTheLast) {
  PencilService& service = MakeService();
  service.SetPreviousPencil();
  EXPECT_EQ(preferences.GetInt("CurrentPencilIndexKey", -99), 0);
  EXPECT_EQ(service.CurrentPencilIndex(), 0);
  service.SetPencilByIndex(2);
  service.SetNextPencil();
  EXPECT_EQ(preferences.GetInt("CurrentPencilIndexKey"), 3);  // the count is stored...
  EXPECT_EQ(service.CurrentPencilIndex(), 0);                 // ...and reads back as the front
  EXPECT_EQ(service.CurrentPencil().ID, "graphite");
}

TEST_F(PencilServiceTest, ChoosingAPencilTellsTheListenersThenUnlocksIt) {
  PencilService& service = MakeService();
  std::vector<std::string> told;
  // The subscription is kept in a local, so the listener stays subscribed for all the choices
  // below.
  const Subscription subscription = service.OnPencilUpdated.Subscribe([&](const PencilData& pencil) {
    // Raised before the unlock is stored.
    told.push_back(pencil.ID + (service.IsPencilUnlocked(pencil.ID) ? " unlocked" : " locked"));
  });
  service.SetPencilById("marker");
  service.SetPencilByIndex(1);
  // Steps from index 1 to 2 and then back to 1. Both pencils were unlocked by the two choices
  // above, so this time the listener finds them unlocked.
  service.SetNextPencil();
  service.SetPreviousPencil();
  service.SetPencilById("marker");  // the current one again: told again, still unlocked
  EXPECT_EQ(told, (std::vector<std::string>{"marker locked", "crayon locked", "marker unlocked",
                                            "crayon unlocked", "marker unlocked"}));
  EXPECT_TRUE(service.AllPencilsOpened());
  // With nothing locked the search falls back to 0, which is also a real index. AllPencilsOpened
  // is what tells the two apart.
  EXPECT_EQ(service.GetFirstLockedPencilIndex(), 0);
}

TEST_F(PencilServiceTest, AnUnknownIdIsLoggedAndSelectsTheFirstPencil) {
  PencilService& service = MakeService();
  // Starts away from index 0, so that falling back to the first pencil is a visible change.
  service.SetPencilByIndex(2);
  const ErrorLogCapture log;
  EXPECT_EQ(service.GetPencilIndexById("quill"), 0);
  service.SetPencilById("quill");
  // One line comes from the direct lookup and one from SetPencilById, which reports the unknown id
  // as well.
  EXPECT_EQ(log.Count("this id not in a range: quill"), 2);
  EXPECT_EQ(service.CurrentPencil().ID, "graphite");
  EXPECT_FALSE(service.IsPencilUnlocked("quill"));
  EXPECT_EQ(service.GetPencilIndexById("marker"), 2);
}

TEST_F(PencilServiceTest, TheLevelEventsFillThePencilsOfTheWorkedExample) {
  PencilService& service = MakeService();
  std::vector<int> percents;
  const Subscription subscription =
      service.OnPencilInProgressPercentsUpdated.Subscribe([&](int percent) { percents.push_back(percent); });
  // Levels 1 to 4 fill "crayon" by a quarter each, and levels 5 to 8 fill "marker". Level 4
  // therefore raises 75 and 100, level 5 raises 0 and 25, and level 6 ends at 50.
  for (int level = 1; level <= 6; ++level) PlayClassicLevel();
  // Each level: its start shows the previous win, its win the new state.
  EXPECT_EQ(percents, (std::vector<int>{0, 25, 25, 50, 50, 75, 75, 100, 0, 25, 25, 50}));
  EXPECT_EQ(service.PencilInProgress().ID, "marker");
  EXPECT_EQ(preferences.GetInt("PencilInProgressPercentsKey"), 50);
}

TEST_F(PencilServiceTest, TheWinOfTheOpenLevelCompletesThePencilAndSetPencilInProgressTakesIt) {
  PencilService& service = MakeService();
  // The start of level 4 counts the three levels won before it, 3 of 4 or 75 percent. Its win
  // makes that 4 of 4.
  preferences.SetInt("LevelShow", 4);
  Classic().LevelStarted();
  EXPECT_EQ(service.PencilInProgressPercents(), 75);
  EXPECT_FALSE(service.IsPencilInProgressCompleted());
  Classic().LevelWon();
  EXPECT_TRUE(service.IsPencilInProgressCompleted());
  // The win has already moved "LevelShow" past crayon's last level, yet crayon is still the pencil
  // in progress. It has to stay so until the next level starts, or the player would be given the
  // wrong pencil here.
  service.SetPencilInProgress();
  EXPECT_EQ(service.CurrentPencil().ID, "crayon");
  EXPECT_TRUE(service.IsPencilUnlocked("crayon"));
}

TEST_F(PencilServiceTest, ALaterListenerOfTheLevelStartSeesThePencilStateOfThatLevel) {
  // The service has to exist before the subscription below: its own handler then runs first, and
  // the listener reads values already updated for this level.
  PencilService& service = MakeService();
  preferences.SetInt("LevelShow", 6);
  preferences.SetInt("PencilInProgressPercentsKey", 100);  // left from an earlier run: overwritten
  std::string seen;
  const Subscription subscription = Classic().OnLevelStarted.Subscribe([&] {
    seen = service.PencilInProgress().ID + " " + std::to_string(service.PencilInProgressPercents());
  });
  Classic().LevelStarted();
  EXPECT_EQ(seen, "marker 25");  // level 6 starts with level 5's win: 1 of levels 5 to 8
}

TEST_F(PencilServiceTest, AllPencilsPassedAfterTheLastPencilsLevel) {
  const struct {
    // Level 8 is the last one that fills "marker", so its win reaches 100. From 9 on nothing is
    // left to earn: the pencil in progress falls back to the first one and a win leaves the
    // percentage at 0.
    int levelShow;
    bool passed;
    const char* inProgress;
    int percentAtWin;
  } cases[] = {{8, false, "marker", 100}, {9, true, "graphite", 0}, {250, true, "graphite", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelShow));
    PencilService& service = MakeService();
    // Written anew in each round, since the store is shared by the rounds and the win at the end
    // of the previous one moved the level on.
    preferences.SetInt("LevelShow", c.levelShow);
    Classic().LevelStarted();
    EXPECT_EQ(service.AllPencilsPassed(), c.passed);
    EXPECT_EQ(service.PencilInProgress().ID, c.inProgress);
    Classic().LevelWon();
    EXPECT_EQ(service.PencilInProgressPercents(), c.percentAtWin);
  }
}

TEST_F(PencilServiceTest, TheUnlocksAndTheChoiceOutliveTheService) {
  // The first service is used only for this call and is destroyed by the next MakeService, so the
  // choice can reach the second one only through the preferences.
  MakeService().SetPencilById("marker");
  const PencilService& again = MakeService();
  EXPECT_EQ(again.CurrentPencil().ID, "marker");
  EXPECT_TRUE(again.IsPencilUnlocked("marker"));
  EXPECT_FALSE(again.IsPencilUnlocked("crayon"));
}

}  // namespace
}  // namespace pb
