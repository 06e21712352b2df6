// The undo tutorial of a played game: it comes up once in a player's life, at the first long wrong line of
// the wrong-line mode, and never for a player who has found the undo button alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/preferences_store.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

constexpr int kFrameBound = 3000;  // a bound, not a target: the bot quits at its win's window

// A win in the wrong-line mode by a careless player, who draws on past the ends of some lines (with this
// seed, one long enough for the tutorial).
const std::vector<std::string> kCarelessWrongLinePlay = {"--autoplay=mistakes", "--seed", "1",
                                                         "--autoplay-levels",   "1",      "--set",
                                                         "gameplay_gameMode=2", "--size", "90x160"};

int TutorialShows(const std::vector<TimedTraceLine>& lines) {
  int shows = 0;
  for (const TimedTraceLine& line : lines)
    shows += line.window == "TutorUndoWindow" && line.event.event == "Show";
  return shows;
}

int StoredTutorialKey(const std::filesystem::path& preferences) {
  return PreferencesStore(preferences).GetInt("UndoTutorialShownKey", 0);
}

class E2eUndoTutorial : public GameFixture {};

TEST_F(E2eUndoTutorial, ComesUpOnceInAPlayersLife) {
  const auto firstTrace = NextTraceFile();
  const GameRun first = RunGame(kCarelessWrongLinePlay, kFrameBound);
  ASSERT_TRUE(ExitedWith(first.process, 0));
  EXPECT_EQ(TutorialShows(ReadTimedTrace(firstTrace)), 1);
  EXPECT_EQ(StoredTutorialKey(PreferencesFile()), 1);
  // Its undo button restarted the stage, and play went on to the win.
  EXPECT_TRUE(
      ContainsInOrder(first.trace, {{"classic", "OnRestartStageClicked"}, {"classic", "OnLevelWon"}}));

  const auto secondTrace = NextTraceFile();
  const GameRun second = RunGame(kCarelessWrongLinePlay, kFrameBound);
  ASSERT_TRUE(ExitedWith(second.process, 0));
  EXPECT_EQ(TutorialShows(ReadTimedTrace(secondTrace)), 0);
  EXPECT_TRUE(HasEvent(second.trace, "OnLevelWon"));
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());
}

TEST_F(E2eUndoTutorial, NeverComesForAPlayerWhoUsedTheUndoButtonAlone) {
  // A finger draws part of the first line, lifts, and taps the undo button at the upper left.
  WriteText(Folder() / "undo.txt", "30 down 270 480\n150 up\n160 down 60 60\n162 up\n");
  const GameRun undone = RunGame(
      {"--input", (Folder() / "undo.txt").string(), kNoPictureAnnouncement[0], kNoPictureAnnouncement[1]},
      200);
  ASSERT_TRUE(ExitedWith(undone.process, 0));
  ASSERT_TRUE(HasEvent(undone.trace, "OnRestartStageClicked")) << "the tap reached the undo button";
  EXPECT_EQ(StoredTutorialKey(PreferencesFile()), 1);

  const auto trace = NextTraceFile();
  const GameRun careless = RunGame(kCarelessWrongLinePlay, kFrameBound);
  ASSERT_TRUE(ExitedWith(careless.process, 0));
  EXPECT_EQ(TutorialShows(ReadTimedTrace(trace)), 0);
  EXPECT_TRUE(HasEvent(careless.trace, "OnLevelWon"));
}

}  // namespace
}  // namespace pb::e2e
