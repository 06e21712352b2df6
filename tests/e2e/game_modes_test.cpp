// Every game mode plays the first classic levels to their wins, through the same pointer a player uses:
// the level events of each path come in the order of its kind, the progress is stored, and the pencil
// in progress fills as the levels are won.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/preferences_store.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

constexpr int kLevelsToWin = 3;
constexpr int kFrameCap = 12000;  // a bound, not a target: the bot quits after its last win

struct GameModeCase {
  const char* name;
  int gameMode;
  // Whether every colouring path is dragged by hand: the path waits for the next-step button.
  bool coloursByHand;
  // A careless player: sometimes a wrong colour, sometimes a line drawn on past its end, which asks for
  // the undo tutorial.
  bool mistakes = false;
};
void PrintTo(const GameModeCase& c, std::ostream* out) { *out << c.name; }

// The events of one path from `next` on: from its start to its completion, with the events that name
// no path in between (the colour buttons, the next-step button).
std::vector<std::string> PathEvents(const std::vector<TraceEvent>& trace, std::size_t& next, int path) {
  while (next < trace.size() && !(trace[next].event == "OnStartPath" && trace[next].path == path)) ++next;
  std::vector<std::string> events;
  for (; next < trace.size(); ++next) {
    const TraceEvent& e = trace[next];
    if (e.path && *e.path != path) continue;
    events.push_back(e.event);
    if (e.event == "OnPathCompleted") return events;
  }
  return events;
}

bool Has(const std::vector<std::string>& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

class E2eGameModes : public GameFixtureWithParam<GameModeCase> {};

TEST_P(E2eGameModes, TheBotWinsTheFirstLevelsWithEachPathsEventsInOrder) {
  const GameModeCase& c = GetParam();
  const std::vector<std::string> levels = ShippedClassicLevels();
  ASSERT_GE(levels.size(), static_cast<std::size_t>(kLevelsToWin));
  // Pencils that open at levels 0, 4 and 8: the second fills by a quarter with each of levels 1 to 4.
  const std::filesystem::path content = CopyShippedContent();
  const std::filesystem::path pencilList = content / "pencils" / "pencils.json";
  nlohmann::json pencils = nlohmann::json::parse(ReadText(pencilList).value_or("{}"), nullptr, false);
  ASSERT_TRUE(pencils.contains("Pencils") && pencils["Pencils"].size() >= 3);
  pencils["Pencils"].erase(pencils["Pencils"].begin() + 3, pencils["Pencils"].end());
  for (int i = 0; i < 3; ++i) pencils["Pencils"][i]["OpenLevel"] = 4 * i;
  WriteText(pencilList, pencils.dump());

  const GameRun run =
      RunGame({"--content-dir", content.string(), c.mistakes ? "--autoplay=mistakes" : "--autoplay", "--seed",
               "4", "--autoplay-levels", std::to_string(kLevelsToWin), "--set",
               "gameplay_gameMode=" + std::to_string(c.gameMode), "--size", "90x160"},
              kFrameCap);
  ASSERT_TRUE(ExitedWith(run.process, 0));

  std::size_t next = 0;
  for (int level = 0; level < kLevelsToWin; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1) + ": " + levels[level]);
    const nlohmann::json file =
        nlohmann::json::parse(ReadText(content / (levels[level] + ".json")).value_or("{}"), nullptr, false);
    ASSERT_TRUE(file.contains("paths"));
    for (int path = 0; path < static_cast<int>(file["paths"].size()); ++path) {
      SCOPED_TRACE("path " + std::to_string(path));
      const std::vector<std::string> events = PathEvents(run.trace, next, path);
      ASSERT_FALSE(events.empty()) << "the path never started";
      ASSERT_EQ(events.front(), "OnStartPath");
      ASSERT_EQ(events.back(), "OnPathCompleted") << testing::PrintToString(events);
      if (file["paths"][path].value("isBorder", false)) {
        EXPECT_TRUE(ContainsInOrder(events, {"OnStartPath", "OnColoringStageStarted", "OnPathCompleted"}));
        EXPECT_FALSE(Has(events, "OnShowColorButtons")) << testing::PrintToString(events);
        continue;
      }
      EXPECT_TRUE(ContainsInOrder(
          events, {"OnStartPath", "OnShowColorButtons", "OnColoringStageStarted", "OnPathCompleted"}));
      if (c.coloursByHand) {
        EXPECT_TRUE(ContainsInOrder(events, {"OnColoringStageStarted", "OnMostOfAreasCompleted",
                                             "OnNextStepClicked", "OnPathCompleted"}));
      } else if (Has(events, "OnMostOfAreasCompleted")) {
        // The free-plus-auto mode lets the player pick by-hand colouring for a path.
        EXPECT_TRUE(ContainsInOrder(events, {"OnMostOfAreasCompleted", "OnNextStepClicked"}));
      }
    }
  }
  std::vector<TraceEvent> wins;
  for (const TraceEvent& e : run.trace)
    if (e.event == "OnLevelWon") wins.push_back(e);
  EXPECT_EQ(wins.size(), static_cast<std::size_t>(kLevelsToWin)) << "the bot stops after its last win";

  const PreferencesStore stored(PreferencesFile());
  EXPECT_EQ(stored.GetInt("Level", -1), kLevelsToWin);
  EXPECT_EQ(stored.GetInt("LevelShow", -1), kLevelsToWin + 1);
  EXPECT_EQ(stored.GetInt("PencilInProgressPercentsKey", -1), 75)
      << "three of the second pencil's four levels";
  EXPECT_EQ(stored.GetInt("UndoTutorialShownKey", 0), c.mistakes ? 1 : 0);
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());
}

INSTANTIATE_TEST_SUITE_P(Modes, E2eGameModes,
                         testing::Values(GameModeCase{"Classic", 0, false}, GameModeCase{"Free", 1, true},
                                         GameModeCase{"WrongLine", 2, false},
                                         GameModeCase{"WrongLineWithMistakes", 2, false, true},
                                         GameModeCase{"FreePlusAuto", 3, false},
                                         GameModeCase{"ClassicLinePlusFree", 4, true}),
                         CaseName<GameModeCase>);

}  // namespace
}  // namespace pb::e2e
