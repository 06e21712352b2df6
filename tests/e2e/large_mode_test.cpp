// A visit to the large mode, played by the bot as a person would: through the gallery button, a gallery
// item, three coloured paths and the exit button; the picture's progress and screenshot stay, and the
// classic level comes back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/preferences_store.h"
#include "platform/render/png.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kFrameBound = 6000;  // a bound, not a target: the bot quits at its classic win's window

// The events of one service, in order.
std::vector<TraceEvent> EventsOf(const std::vector<TraceEvent>& trace, const std::string& service) {
  std::vector<TraceEvent> events;
  for (const TraceEvent& event : trace)
    if (event.service == service) events.push_back(event);
  return events;
}

// The one picture of the folder (the large pictures' screenshots are named by the picture's ID).
std::optional<fs::path> OnlyFile(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) files.push_back(entry.path());
  if (files.size() != 1) return std::nullopt;
  return files.front();
}

class E2eLargeMode : public GameFixture {
 protected:
  GameRun Visit(int paths) {
    return RunGame({"--autoplay-large", std::to_string(paths), "--autoplay-levels", "1", "--size", "180x320"},
                   kFrameBound);
  }
  fs::path InProgressFolder() const { return DataDir() / "data" / "LargeLevels" / "InProgress"; }
};

TEST_F(E2eLargeMode, ThreePathsOfAPictureAreKeptWithItsScreenshotAndTheNextVisitResumesAtTheFourth) {
  const GameRun first = Visit(3);
  ASSERT_TRUE(ExitedWith(first.process, 0));
  const std::vector<TraceEvent> large = EventsOf(first.trace, "large");
  EXPECT_TRUE(ContainsInOrder(large, {{"large", "OnLevelStarted"},
                                      {"large", "OnPathCompleted", 0},
                                      {"large", "OnPathCompleted", 1},
                                      {"large", "OnPathCompleted", 2},
                                      {"large", "OnStartPath", 3},
                                      {"large", "PreLevelFinished"},
                                      {"large", "OnLevelFinished"}}));
  EXPECT_FALSE(HasEvent(large, "OnLevelWon"));
  // The classic level is loaded again after the visit, and played on.
  EXPECT_TRUE(ContainsInOrder(
      first.trace, {{"large", "OnLevelFinished"}, {"classic", "OnLevelStarted"}, {"classic", "OnLevelWon"}}));

  const std::optional<fs::path> screenshot = OnlyFile(InProgressFolder());
  ASSERT_TRUE(screenshot) << "one in-progress picture in " << InProgressFolder();
  const std::string id = screenshot->filename().string();
  std::string error;
  const std::optional<Image> picture = DecodePng(ReadText(*screenshot).value_or(""), error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 512);
  EXPECT_EQ(picture->height, 512);
  int coloured = 0;
  for (int y = 0; y < picture->height; y += 4)
    for (int x = 0; x < picture->width; x += 4) {
      const Rgba8 p = picture->Pixel(x, y);
      coloured += p.r < 235 || p.g < 235 || p.b < 235 ? 1 : 0;
    }
  EXPECT_GT(coloured, 100) << "the three coloured paths show";

  {
    const PreferencesStore stored(PreferencesFile());
    EXPECT_EQ(stored.GetInt(id + "LargeLevelIndex", -1), 3);
    EXPECT_EQ(stored.GetInt(id + "LargeLevelCompleted", 0), 0) << "not completed";
    // Only the one classic win moved the classic progress.
    EXPECT_EQ(stored.GetInt("Level", -1), 1);
    EXPECT_EQ(stored.GetInt("LevelShow", -1), 2);
  }

  const GameRun second = Visit(1);
  ASSERT_TRUE(ExitedWith(second.process, 0));
  const std::vector<TraceEvent> resumed = EventsOf(second.trace, "large");
  const auto firstStart = std::ranges::find(resumed, std::string("OnStartPath"), &TraceEvent::event);
  ASSERT_NE(firstStart, resumed.end()) << testing::PrintToString(resumed);
  EXPECT_EQ(firstStart->path, 3) << "the visit resumes at the fourth path";
  EXPECT_EQ(PreferencesStore(PreferencesFile()).GetInt(id + "LargeLevelIndex", -1), 4);
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());
}

}  // namespace
}  // namespace pb::e2e
