// A first run on a fresh install: the first classic level starts and its progress is stored.
#include <gtest/gtest.h>

#include "platform/error_log.h"
#include "platform/preferences_store.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

// Nothing is prepared before the run: SetUp leaves even the data folder uncreated, which is what
// makes this a first run.
class E2eFirstRun : public GameFixture {};

TEST_F(E2eFirstRun, StartsTheFirstClassicLevelAndStoresItsProgress) {
  const GameRun run = RunGame();
  ASSERT_TRUE(ExitedWith(run.process, 0));

  // Other events may come in between; only the relative order counts, ending with the start of
  // path 0.
  EXPECT_TRUE(ContainsInOrder(run.trace, {{"classic", "OnLevelPreloaded"},
                                          {"classic", "OnLevelDataUpdated"},
                                          {"classic", "OnPreLevelStarted"},
                                          {"classic", "OnLevelStarted"},
                                          {"classic", "OnStartPath", 0}}));

  // Must precede the store, so that errors from reading the file back are caught.
  ErrorLogCapture reloadLog;
  const PreferencesStore stored(PreferencesFile());
  EXPECT_TRUE(stored.HasKey("LevelPathKey"));
  // Path 0 is a real value, so the fallback is -1.
  EXPECT_EQ(stored.GetInt("LevelPathKey", -1), 0);
  EXPECT_TRUE(reloadLog.Lines().empty()) << testing::PrintToString(reloadLog.Lines());

  EXPECT_TRUE(HasLevelStarted(AnalyticsEvents(), 1));
  EXPECT_TRUE(ErrorLogLines().empty())
      << "a clean run logs nothing: " << testing::PrintToString(ErrorLogLines());
}

}  // namespace
}  // namespace pb::e2e
