// The bot moves from one won level to the next the way a player does: through the final window's
// next-level button, which comes up after every win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

constexpr int kFrameBound = 3000;  // a bound, not a target: the bot quits after its third win

class E2eNextLevelButton : public GameFixture {};

TEST_F(E2eNextLevelButton, TheBotWinsTwoLevelsInARowByPressingTheNextLevelButton) {
  const GameRun run = RunGame({"--autoplay-levels", "3", "--size", "90x160"}, kFrameBound);
  ASSERT_TRUE(ExitedWith(run.process, 0));

  // What follows each win: the next-level press, the won level's finish and the next level's start.
  const TraceEvent won{"classic", "OnLevelWon"}, next{"classic", "OnNextLevelClicked"};
  const std::vector<TraceEvent> afterAWin = {won,
                                             next,
                                             {"classic", "PreLevelFinished"},
                                             {"classic", "OnLevelFinished"},
                                             {"classic", "OnLevelStarted"}};
  std::vector<TraceEvent> levelEnds;
  for (const TraceEvent& event : run.trace)
    if (event == won || event == next) levelEnds.push_back(event);
  ASSERT_GE(levelEnds.size(), 4u) << "two wins and their presses: " << testing::PrintToString(run.trace);
  for (std::size_t i = 0; i + 1 < levelEnds.size(); i += 2) {
    SCOPED_TRACE("level end " + std::to_string(i / 2 + 1));
    EXPECT_EQ(levelEnds[i], won);
    EXPECT_EQ(levelEnds[i + 1], next);
  }
  std::vector<TraceEvent> twoLevelEnds = afterAWin;
  twoLevelEnds.insert(twoLevelEnds.end(), afterAWin.begin(), afterAWin.end());
  EXPECT_TRUE(ContainsInOrder(run.trace, twoLevelEnds));
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());
}

}  // namespace
}  // namespace pb::e2e
