// The level-end windows of a played game: after each win the completed banner comes up, then the final
// window that the configured mode chooses, one second after the win at the earliest and never before the
// next level is preloaded; its next-level button moves on to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

constexpr int kFrameBound = 4000;   // a bound, not a target: the bot quits at its second win's window
constexpr long kBannerFrames = 60;  // the banner's second alone, at 60 frames per second

struct FinalWindowCase {
  std::string name;
  int finalWindowMode;
  std::string window;  // the class of the window that mode shows
};

void PrintTo(const FinalWindowCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kFinalWindows = {"ClassicFinalWindow", "MatchFinalWindow",
                                                "FinalPencilProgressWindow"};

// The frame of the first line at or after `from` that `matches`; none when there is no such line.
template <class Match>
std::optional<long> FirstFrame(const std::vector<TimedTraceLine>& lines, long from, Match matches) {
  for (const TimedTraceLine& line : lines)
    if (line.frame >= from && matches(line)) return line.frame;
  return std::nullopt;
}

auto LevelEvent(std::string name) {
  return [name](const TimedTraceLine& line) {
    return line.window.empty() && line.event.service == "classic" && line.event.event == name;
  };
}

auto WindowEvent(std::string window, std::string event) {
  return [window, event](const TimedTraceLine& line) {
    return line.window == window && line.event.event == event;
  };
}

class E2eFinalWindows : public GameFixtureWithParam<FinalWindowCase> {};

TEST_P(E2eFinalWindows, EachWinShowsTheBannerThenTheChosenWindowAfterASecondAndThePreload) {
  const FinalWindowCase& c = GetParam();
  const auto traceFile = NextTraceFile();
  const GameRun run = RunGame({"--autoplay-levels", "2", "--size", "90x160", "--set",
                               "gameplay_finalWindowMode=" + std::to_string(c.finalWindowMode)},
                              kFrameBound);
  ASSERT_TRUE(ExitedWith(run.process, 0));
  const std::vector<TimedTraceLine> lines = ReadTimedTrace(traceFile);

  std::vector<long> wins;
  for (const TimedTraceLine& line : lines)
    if (LevelEvent("OnLevelWon")(line)) wins.push_back(line.frame);
  ASSERT_EQ(wins.size(), 2u) << "the bot wins two levels";
  for (std::size_t i = 0; i < wins.size(); ++i) {
    SCOPED_TRACE("win " + std::to_string(i + 1));
    const long won = wins[i];
    const auto banner = FirstFrame(lines, won, WindowEvent("CompletedWindow", "Show"));
    const auto preloaded = FirstFrame(lines, won, LevelEvent("OnLevelPreloaded"));
    const auto shown = FirstFrame(lines, won, WindowEvent(c.window, "Show"));
    ASSERT_TRUE(banner && preloaded && shown);
    EXPECT_LE(*banner, *shown);
    EXPECT_GE(*shown, won + kBannerFrames);
    EXPECT_GE(*shown, *preloaded);
    for (const std::string& other : kFinalWindows) {
      if (other != c.window) {
        EXPECT_FALSE(FirstFrame(lines, 0, WindowEvent(other, "Show"))) << other;
      }
    }
    if (i + 1 == wins.size()) break;  // the bot quits at the last window
    // The next-level press hides the window and the banner and starts the next level.
    const auto pressed = FirstFrame(lines, *shown, LevelEvent("OnNextLevelClicked"));
    ASSERT_TRUE(pressed);
    const auto hidden = FirstFrame(lines, *pressed, WindowEvent(c.window, "Hide"));
    const auto bannerHidden = FirstFrame(lines, *pressed, WindowEvent("CompletedWindow", "Hide"));
    const auto started = FirstFrame(lines, *pressed, LevelEvent("OnLevelStarted"));
    ASSERT_TRUE(hidden && bannerHidden && started);
    EXPECT_LT(*started, wins[i + 1]);
  }
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());
}

INSTANTIATE_TEST_SUITE_P(Modes, E2eFinalWindows,
                         testing::Values(FinalWindowCase{"Classic", 0, "ClassicFinalWindow"},
                                         FinalWindowCase{"Match", 1, "MatchFinalWindow"},
                                         FinalWindowCase{"PencilProgress", 2, "FinalPencilProgressWindow"},
                                         FinalWindowCase{"MatchPlusPencilProgress", 3, "ClassicFinalWindow"}),
                         CaseName<FinalWindowCase>);

}  // namespace
}  // namespace pb::e2e
