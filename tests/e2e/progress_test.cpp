// Progress across a restart: a level left in the middle starts again from its first path.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/preferences_store.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

// An absent key gives an empty optional, so the comparison before and after the restart also holds
// when no level was ever stored, without confusing that with a stored number.
std::optional<int> StoredLevel(const PreferencesStore& stored) {
  return stored.HasKey("Level") ? std::optional<int>(stored.GetInt("Level")) : std::nullopt;
}

class E2eProgress : public GameFixture {};

TEST_F(E2eProgress, ARestartReplaysTheInterruptedLevelFromItsFirstPath) {
  // The hold area covers the screen; holding from frame 5 to 230 draws the first border path.
  const std::filesystem::path hold = Folder() / "hold.input";
  // The release at frame 230 comes ten frames before the run's limit of 240, so the second path
  // has started but is not being drawn when the program ends.
  WriteText(hold, "5 down 270 480\n230 up\n");
  const GameRun interrupted =
      RunGame({"--input", hold.string(), kNoPictureAnnouncement[0], kNoPictureAnnouncement[1]}, 240);
  ASSERT_TRUE(ExitedWith(interrupted.process, 0));
  ASSERT_TRUE(ContainsInOrder(
      interrupted.trace,
      {{"classic", "OnStartPath", 0}, {"classic", "OnPathCompleted", 0}, {"classic", "OnStartPath", 1}}));
  ASSERT_FALSE(HasEvent(interrupted.trace, "OnLevelWon")) << "the level must still be in progress";
  std::optional<int> levelBefore;
  {
    // The inner block ends this store's lifetime before the restarted program uses the same file.
    const PreferencesStore stored(PreferencesFile());
    // The stored 1 is the path the player had reached. The default of -1 makes a missing key fail
    // here instead of passing for a real index.
    ASSERT_EQ(stored.GetInt("LevelPathKey", -1), 1) << "the first run must stop after its first path";
    levelBefore = StoredLevel(stored);
  }

  const GameRun restarted = RunGame();
  ASSERT_TRUE(ExitedWith(restarted.process, 0));
  // The search stops at the first path start of any index, so a run that resumed at path 1 would
  // fail the comparison below.
  const auto firstStart = std::ranges::find(restarted.trace, std::string("OnStartPath"), &TraceEvent::event);
  ASSERT_NE(firstStart, restarted.trace.end()) << testing::PrintToString(restarted.trace);
  EXPECT_EQ(*firstStart, (TraceEvent{"classic", "OnStartPath", 0}));

  const PreferencesStore stored(PreferencesFile());
  // The restart has overwritten the 1 left by the first run with 0, while the level itself must
  // stay the same.
  EXPECT_EQ(stored.GetInt("LevelPathKey", -1), 0);
  EXPECT_EQ(StoredLevel(stored), levelBefore);
  const auto analytics = AnalyticsEvents();
  EXPECT_EQ(std::ranges::count_if(analytics,
                                  [](const nlohmann::json& event) {
                                    // The defaults let events without these keys count as no
                                    // match. The expected total of 2 is one start from each run.
                                    return event.value("event", "") == "level_started" &&
                                           event.value("level", -1) == 1;
                                  }),
            2)
      << "both runs play level 1: " << testing::PrintToString(analytics);
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());
}

}  // namespace
}  // namespace pb::e2e
