// The whole game headless: the real composition, driven frame by frame with a finger held down.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/coloring_game.h"
#include "app/coloring_manager.h"
#include "app/game_app.h"
#include "app/game_state_service.h"
#include "app/gameplay_components.h"
#include "app/loading_scene_ui.h"
#include "content/base_path_item.h"
#include "content/border_ends_controller.h"
#include "content/coloring_service.h"
#include "content/free_coloring_data.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "levels/large_level_data.h"
#include "levels/large_levels_service.h"
#include "pencil/base_pencil_controller.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/particles/particle_system.h"
#include "platform/preferences_store.h"
#include "platform/transform.h"
#include "tests/app/game_scene_fixture.h"
#include "tests/support/temp_folder.h"
#include "ui/nice_words_controller.h"

namespace pb {
namespace {

// The complete trace of one classic level, compared as a whole, so an added, missing or reordered
// event fails the test. The number after the colon is the path index that Trace() appends; paths 0
// and 2 are borders, 1 and 3 colours. After the last path no OnResetDataBetweenPath follows: the
// win events come directly.
const Journal kWholeLevel = {"OnLevelPreloaded", "OnLevelDataUpdated", "OnPreLevelStarted", "OnLevelStarted",
                             // border: the colouring stage starts with the path, in its own colour
                             "OnStartPath:0", "OnColoringStageStarted:0", "OnPlayingLevelStarted",
                             "OnPathCompleted:0", "OnResetDataBetweenPath",
                             // colour: the stage waits for the colour buttons
                             "OnStartPath:1", "OnShowColorButtons", "OnColoringStageStarted:1",
                             "OnPlayingLevelStarted", "OnPathCompleted:1", "OnResetDataBetweenPath",
                             "OnStartPath:2", "OnColoringStageStarted:2", "OnPlayingLevelStarted",
                             "OnPathCompleted:2", "OnResetDataBetweenPath", "OnStartPath:3",
                             "OnShowColorButtons", "OnColoringStageStarted:3", "OnPlayingLevelStarted",
                             "OnPathCompleted:3", "PreLevelWon", "OnLevelWon", "PostLevelWon"};

TEST_F(GameSceneTest, PlaysALevelFromLoadToWinAndOnToThePreloadedNextLevel) {
  Launch();
  // -1 is neither a level index nor a shown number, so it stays visible if the win listener did
  // not run.
  int levelSeenByWinListeners = -1, shownSeenByWinListeners = -1;
  auto probe = Classic().PostLevelWon.Subscribe([&] {
    levelSeenByWinListeners = Classic().LevelIndex();
    shownSeenByWinListeners = Classic().LevelShowNumber();
  });
  PlayUntil("PostLevelWon");
  EXPECT_EQ(Trace(), kWholeLevel);
  EXPECT_EQ(levelSeenByWinListeners, 0) << "the win events come before the progress advances";
  EXPECT_EQ(shownSeenByWinListeners, 1);
  // Both values have moved on by one from what the listener saw: index 0 to 1, shown number 1 to
  // 2.
  EXPECT_EQ(Stored("Level"), 1);
  EXPECT_EQ(Stored("LevelShow"), 2);
  // Stored() gives -1 for a key that is not in the preferences.
  EXPECT_EQ(Stored("Lap"), -1) << "a first lap stores no lap";

  auto& state = app->container().Resolve<GameStateService>();
  EXPECT_FALSE(state.LevelPlayingState());
  EXPECT_TRUE(state.LevelWonState());

  // The trace already begins with an OnLevelPreloaded, but PlayUntil searches from seen onwards,
  // which now lies behind PostLevelWon. This therefore waits for a second one.
  PlayUntil("OnLevelPreloaded");  // the next level loads while the won one stays on screen
  const std::size_t beforeNext = Trace().size();
  Classic().NextLevelClicked();
  // No frame runs between the click and this check: the old level is finished and the new one
  // started before NextLevelClicked returns. The list stops at the colouring stage because nothing
  // has been drawn yet.
  EXPECT_EQ(TraceSince(beforeNext),
            (Journal{"OnNextLevelClicked", "PreLevelFinished", "OnLevelFinished", "OnResetDataBetweenLevels",
                     "OnLevelDataUpdated", "OnPreLevelStarted", "OnLevelStarted", "OnStartPath:0",
                     "OnColoringStageStarted:0"}));
  EXPECT_TRUE(state.LevelPlayingState());
  EXPECT_FALSE(state.LevelWonState());
  EXPECT_EQ(Stored("LevelPathKey"), 0);

  // The app is destroyed first, so the analytics file is compared in its final state.
  Quit();
  const auto analytics = files::ReadWholeFile(data / "analytics.jsonl");
  ASSERT_TRUE(analytics);
  EXPECT_EQ(
      *analytics,
      "{\"event\":\"level_started\",\"level\":1}\n{\"event\":\"level_completed\",\"level\":1,\"score\":0}\n"
      "{\"event\":\"level_started\",\"level\":2}\n");
}

// Takes a border path through three states: no finger, finger held, finger lifted. SegmentTime()
// tells how far the current segment is drawn, and it may move only in the second.
TEST_F(GameSceneTest, NothingIsDrawnWithoutAFingerAndAPathAdvancesOnlyWhileHeld) {
  Launch();
  PlayUntil("OnStartPath:0", false);
  for (int i = 0; i < 60; ++i) Frame(false);
  BasePathItem& border = *Classic().LevelData()->GetCurrentPath();
  EXPECT_EQ(border.SegmentTime(), 0.0f);
  // The pencil has flown in meanwhile; the first held frames lower it onto the paper, then it draws.
  for (int i = 0; i < 60 && border.SegmentTime() == 0.0f; ++i) Frame(true);
  // A few frames more bring the line into the middle of its first segment. The bounds below
  // confirm it: at the very end of a segment, a line that stands still would prove little.
  for (int i = 0; i < 3; ++i) Frame(true);
  const float drawn = border.SegmentTime();
  EXPECT_GT(drawn, 0.0f);
  EXPECT_LT(drawn, 0.99f);
  const Vec3 pencil =
      app->engine().activeScene().FindComponent<BasePencilController>()->gameObject().transform().Position();
  EXPECT_EQ(pencil, border.CurrentPos()) << "the pencil sits where the line has been drawn to";
  // Frame(false) merely skips the bot and sends no release, so the finger is lifted by hand. {270,
  // 480} is the middle of the default 540x960 screen.
  app->engine().pointer().Push({PointerEvent::Kind::up, {270, 480}});
  for (int i = 0; i < 10; ++i) Frame(false);
  // Exact equality on purpose: ten frames without a finger may not add even a tiny step.
  EXPECT_EQ(border.SegmentTime(), drawn);
  const Journal events = Trace();
  EXPECT_EQ(std::count(events.begin(), events.end(), "OnPlayingLevelStarted"), 1);
}

TEST_F(GameSceneTest, AColouringPathHasItsAreaGridWhenItsColourButtonsShow) {
  // The free pencil's fence and the area cells exist from the start of the colouring path on.
  Launch();
  // Path 0 is a border and shows no colour buttons, so the bot draws it to the end and this stops
  // at path 1.
  PlayUntil("OnShowColorButtons");
  const FreeColoringData* areas = Classic().LevelData()->GetCurrentPath()->FreeColoringData();
  ASSERT_NE(areas, nullptr);
  EXPECT_TRUE(areas->AreasCreated());
  EXPECT_GE(areas->WinAreasCount(), 1);
}

// The same undo click has two meanings. On path 1, not yet drawn, it steps back to path 0; on path
// 0, partly drawn, it starts that path again. Both leave the same four events, so the asserts on
// IsStarted() before each click tell the cases apart.
TEST_F(GameSceneTest, UndoGoesBackFromAnUntouchedPathAndRestartsAStartedOne) {
  Launch();
  PlayUntil("OnColoringStageStarted:1");
  ASSERT_FALSE(Classic().LevelData()->GetCurrentPath()->IsStarted());
  std::size_t before = Trace().size();
  Classic().RestartStageClicked();
  EXPECT_EQ(TraceSince(before), (Journal{"OnRestartStageClicked", "OnResetDataBetweenPath", "OnStartPath:0",
                                         "OnColoringStageStarted:0"}));
  EXPECT_EQ(Stored("LevelPathKey"), 0);

  BasePathItem& border = *Classic().LevelData()->GetCurrentPath();
  // Stops at the first frame in which the path counts as started, so that it cannot be finished
  // before the second undo.
  for (int i = 0; i < 60 && !border.IsStarted(); ++i) Frame();  // the pencil flies back, then draws
  ASSERT_TRUE(border.IsStarted());
  ASSERT_FALSE(border.IsFinished());
  before = Trace().size();
  Classic().RestartStageClicked();
  EXPECT_EQ(TraceSince(before), (Journal{"OnRestartStageClicked", "OnResetDataBetweenPath", "OnStartPath:0",
                                         "OnColoringStageStarted:0"}));
  // The path is reset in place: the same object is current again, and the reference taken above
  // stays valid.
  EXPECT_EQ(Classic().LevelData()->GetCurrentPath(), &border);
  EXPECT_EQ(border.SegmentTime(), 0.0f);
  // PlayUntil moves seen, the direct undo clicks do not. Setting it here limits the search to what
  // happens from now on.
  seen = Trace().size();
  PlayUntil("PostLevelWon");
}

// What the praise display shows by the time a path is completed.
struct Praise {
  int words;        // shown so far
  bool atPathsEnd;  // the word's holder stands at the completed path's end
  bool firework;
  friend bool operator==(const Praise&, const Praise&) = default;
  // GoogleTest finds this by argument lookup and prints a failed comparison in words instead of
  // raw bytes.
  friend void PrintTo(const Praise& p, std::ostream* out) {
    *out << "{words " << p.words << (p.atPathsEnd ? ", at the end" : "")
         << (p.firework ? ", firework}" : "}");
  }
};

TEST_F(GameSceneTest, APraiseWordEndsEveryPathButTheFinalOneAndOneMarkedForNone) {
  Launch();
  std::vector<Praise> praises;
  // The wrong-line mode marks a carelessly drawn line like this; here the second border line is marked.
  auto mark = Classic().OnStartPath.Subscribe([&](BasePathItem& path) {
    // Index 2 is the "post outline" path. The mark is set as the path starts, well before its
    // completion decides about the praise.
    if (Classic().PathInLevelIndex() == 2) path.SetDontShowNiceWords(true);
  });
  auto probe = Classic().OnPathCompleted.Subscribe([&](BasePathItem& path) {
    NiceWordsController& words = *app->engine().activeScene().FindComponent<ColoringGame>()->NiceWords();
    const Vec3 at = words.niceWordHolder->Position(), end = path.FinPos();
    // Only x and y count; the depth may differ. The four paths end at different points, so a
    // holder still standing at an earlier path's end does not pass.
    const bool atEnd = std::abs(at.x - end.x) < 1e-4f && std::abs(at.y - end.y) < 1e-4f;
    praises.push_back({words.Index(), atEnd, words.firework->isEmitting()});
    // Clears the effect after each reading. Otherwise the firework of the first border could still
    // be emitting when the next path is completed and be counted as that path's own.
    words.firework->Stop();
    words.firework->Clear();
  });
  PlayUntil("PostLevelWon");
  EXPECT_EQ(praises, (std::vector<Praise>{{1, true, true},       // border: the word and a firework
                                          {2, true, false},      // colour: the word alone
                                          {2, false, false},     // marked: nothing
                                          {2, false, false}}));  // final: the win's own effects
}

TEST_F(GameSceneTest, ALargePictureWithAStoredPathOutsideItStartsFromItsFirstPath) {
  // The picture has four paths, indices 0 to 3, so 9 lies above the range and -3 below it.
  for (int stored : {9, -3}) {
    SCOPED_TRACE(stored);
    {
      // The inner block destroys this store before Launch, so the app reads the seeded file
      // without a second store open on it.
      PreferencesStore seeded(data / "preferences.json");
      seeded.SetInt("bigcrossLargeLevelIndex", stored);
    }
    Launch();
    // Each launch writes a new trace file. The count left from the previous round would skip its
    // events, or point past the end of the shorter journal.
    seen = 0;
    PlayUntil("OnStartPath:0", false);
    // The capture begins after the classic level is up, so what it counts comes from loading the
    // picture.
    ErrorLogCapture log;
    app->container().Resolve<GameStateService>().ChangeLevelMode(LevelMode::large);
    Large().LoadLevelNow("bigcross", nullptr);
    PlayUntil("large OnStartPath:0", false);
    EXPECT_EQ(log.Count("large picture bigcross: stored path " + std::to_string(stored) +
                        " is outside its 4 paths"),
              1);
    // The bad value is replaced in the preferences as well, not just ignored for this run.
    EXPECT_EQ(Stored("bigcrossLargeLevelIndex"), 0);
    Quit();
  }
}

TEST_F(GameSceneTest, LastLevelOfALongSequenceWrapsToIndex21AndRestartGoesBackOne) {
  // Replaces the fixture's list of three and has to happen before Launch. With 25 entries, the
  // seeded index 24 is the last level.
  WriteClassicList(25);
  {
    PreferencesStore seeded(data / "preferences.json");
    seeded.SetInt("Level", 24);
    seeded.SetInt("LevelShow", 40);
  }
  Launch();
  PlayUntil("PostLevelWon");
  EXPECT_EQ(Stored("Lap"), 1);
  // The lap does not begin again at 0: after index 24 comes 21. The shown number is counted
  // separately and simply goes from 40 to 41.
  EXPECT_EQ(Stored("Level"), 21);
  EXPECT_EQ(Stored("LevelShow"), 41);

  PlayUntil("OnLevelPreloaded");
  Classic().RestartLevelClicked();
  EXPECT_EQ(Classic().LevelIndex(), 20) << "restart after the lap loads 21 - 1, not the level just won";
  // The restart takes the shown number back by one, 41 to 40, while the lap stays counted.
  EXPECT_EQ(Stored("LevelShow"), 40);
  EXPECT_EQ(Stored("Lap"), 1);
  PlayUntil("OnStartPath:0");
}

TEST_F(GameSceneTest, AfterARestartInTheMiddleOfALevelTheSameLevelStartsFromItsFirstPath) {
  {
    // Index 2 is the last entry of the fixture's list of three.
    PreferencesStore seeded(data / "preferences.json");
    seeded.SetInt("Level", 2);
  }
  Launch();
  PlayUntil("OnStartPath:1");
  EXPECT_EQ(Stored("LevelPathKey"), 1);
  Quit();

  // The second launch uses the same data folder, so it finds level 2 with path 1 stored.
  Launch();
  seen = 0;
  PlayUntil("OnStartPath:0", false);
  // Progress inside a classic level is not resumed: the stored path goes from 1 back to 0, while
  // the level itself is kept.
  EXPECT_EQ(Stored("LevelPathKey"), 0);
  EXPECT_EQ(Stored("Level"), 2);
  EXPECT_EQ(Classic().LevelData()->GetCurrentPath(), Classic().LevelData()->BasePathItems.front());
}

TEST_F(GameSceneTest, LoadingScreenLoadsTheGameOnceAndLeavesAfterTheFirstLevelStarts) {
  Launch();
  auto* loading = app->engine().activeScene().FindComponent<LoadingSceneUI>();
  ASSERT_NE(loading, nullptr);
  Frame(false);
  Frame(false);
  EXPECT_EQ(app->engine().activeScene().name(), "Game");
  // Remembered by address: a second load of the game scene would show up as a different object.
  const SceneLoad* firstLoad = loading->Loading();
  ASSERT_NE(firstLoad, nullptr);
  EXPECT_FALSE(loading->IsHidden()) << "the game scene has loaded, but no level has started yet";
  PlayUntil("OnLevelStarted", false);
  EXPECT_EQ(loading->Loading(), firstLoad) << "no second load of the game scene";
  EXPECT_TRUE(loading->IsHidden());
  for (int i = 0; i < 30; ++i) Frame(false);
  // Looked up afresh instead of through the loading pointer, whose object should be gone by now.
  EXPECT_EQ(app->engine().persistentScene().FindComponent<LoadingSceneUI>(true), nullptr);
}

TEST_F(GameSceneTest, SwitchingToTheLargeModeReleasesTheClassicLevelAndBack) {
  Launch();
  PlayUntil("OnStartPath:0", false);
  auto& game = *app->engine().activeScene().FindComponent<ColoringGame>();
  auto& state = app->container().Resolve<GameStateService>();
  const std::size_t before = Trace().size();
  // The mode is switched before the picture is loaded, and the same order is kept on the way back.
  // No frame runs until the trace is compared, so the classic level must be released within these
  // two calls.
  state.ChangeLevelMode(LevelMode::large);
  Large().LoadLevelNow("bigcross", nullptr);
  EXPECT_EQ(TraceSince(before), (Journal{"PreLevelFinished", "OnLevelFinished", "OnResetDataBetweenLevels"}));
  EXPECT_EQ(Classic().LevelData(), nullptr) << "the released level is not referred to any more";
  EXPECT_FALSE(game.Gameplay()->BorderEnds().gameObject().activeSelf());
  PlayUntil("large OnStartPath:0", false);
  // The cast turns Large() into the interface type the manager returns, so both sides compare the
  // same base address.
  EXPECT_EQ(&game.CurrentColoringManager()->LevelService(), static_cast<ILevelService*>(&Large()));

  PlayUntil("large OnPathCompleted:0");
  EXPECT_EQ(Large().CurrentLargeLevelData()->CurrentPathIndex(), 1)
      << "the picture's progress is kept per picture";
  // No classic level was won in this run, so the key must still be missing.
  EXPECT_EQ(Stored("Level"), -1) << "the large mode leaves the classic progress alone";

  state.ChangeLevelMode(LevelMode::classic);
  Classic().LoadLevelNow();
  EXPECT_TRUE(game.Gameplay()->BorderEnds().gameObject().activeSelf());
  PlayUntil("OnStartPath:0", false);
  // Counts the level roots left in the scene after a classic level, a picture and the classic
  // level loaded again. Anything above 1 means that a level was left behind by a switch.
  int levels = 0;
  for (const auto& root : app->engine().activeScene().roots())
    levels += root->GetComponent<LevelData>() ? 1 : 0;
  EXPECT_EQ(levels, 1) << "the left levels are gone";
}

}  // namespace
}  // namespace pb
