// Progress survives the program being killed at any instant, also while it is writing that progress.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/error_log.h"
#include "platform/preferences_store.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The keys the classic levels rewrite on every path and every win.
constexpr std::array kProgressKeys{"Level", "LevelShow", "Lap", "LevelPathKey"};
using Progress = std::map<std::string, int>;

Progress ProgressIn(const PreferencesStore& store) {
  Progress progress;
  for (const char* key : kProgressKeys)
    if (store.HasKey(key)) progress[key] = store.GetInt(key);
  return progress;
}

// The progress that a file's bytes hold; none for a missing file or one that is not a whole document.
Progress ProgressIn(const std::optional<std::string>& bytes) {
  Progress progress;
  const nlohmann::json document = nlohmann::json::parse(bytes.value_or(""), nullptr, false);
  if (!document.is_object() || !document.contains("values") || !document["values"].is_object())
    return progress;
  const nlohmann::json& values = document["values"];
  for (const char* key : kProgressKeys)
    if (values.contains(key) && values[key].is_number_integer()) progress[key] = values[key].get<int>();
  return progress;
}

class E2eKillDurability : public GameFixture {
 protected:
  static constexpr int kRounds = 24;
  // Odd rounds end young, in start-up or the first writes; even rounds live long enough to win levels
  // also in slow (sanitizer) builds on small machines.
  static constexpr int kShortestLifeMs = 3;
  static constexpr int kYoungLifeMs = 150;
  static constexpr int kLongestLifeMs = 10000;

  // Levels of one short, quick line, so that wins, and the writes they make, come many times a second.
  void SetUp() override {
    GameFixture::SetUp();
    content = CopyShippedContent();
    fs::create_directories(content / "levels" / "tiny");
    WriteText(content / "levels" / "tiny" / "tick.json", R"({
      "format": "pencilbox-level", "version": 1, "id": "tick",
      "paths": [{"name": "tick", "isBorder": true, "color": "#202020", "speed": 30,
                 "points": [[0, 0], [0.03, 0], [0.07, 0], [0.1, 0]]}]})");
    WriteText(content / "levels" / "classic.json", R"({"format": "pencilbox-level-list", "version": 1,
      "listOfLevels": ["levels/tiny/tick", "levels/tiny/tick", "levels/tiny/tick"]})");
  }

  // An autoplayed run that would go on far longer than any round lets it.
  ProgramLaunch EndlessAutoplay(int round) const {
    return {
        .program = PB_PENCILBOX_PROGRAM,
        .arguments = {"--headless", "--autoplay", "--frames", "1000000", "--size", "64x114", "--data-dir",
                      DataDir().string(), "--content-dir", content.string()},
        // As every headless run of the fixture: offscreen video and silent audio.
        .environment = {{"SDL_VIDEODRIVER", "offscreen"},
                        {"ALSOFT_DRIVERS", "null"},
                        {"XDG_DATA_HOME", (Folder() / "xdg-data").string()}},
        .outputStem = Folder() / ("killed-" + std::to_string(round)),
    };
  }

  fs::path content;
};

TEST_F(E2eKillDurability, ProgressSurvivesSigkillAtAnyInstantOfPlay) {
  const auto seed = static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed());
  SCOPED_TRACE("kill instants from seed " + std::to_string(seed) +
               "; rerun with --gtest_random_seed=" + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> youngLifeMs(kShortestLifeMs, kYoungLifeMs);
  std::uniform_int_distribution<int> longLifeMs(kYoungLifeMs, kLongestLifeMs);
  const fs::path temporary = fs::path(PreferencesFile()).concat(".tmp");

  int levelShow = 1;  // what the game shows before anything is stored
  for (int round = 1; round <= kRounds; ++round) {
    const milliseconds life(round % 2 == 1 ? youngLifeMs(random) : longLifeMs(random));
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(life.count()) + " ms");
    ChildProgram child(EndlessAutoplay(round));
    ASSERT_EQ(child.Failure(), "");
    // The wait is the kill instant itself: the program is never told, and nothing waits on its output.
    const bool endedByItself = child.AwaitExit(life);
    child.Signal(SIGKILL);
    const ProgramRun killed = child.Finish();
    ASSERT_FALSE(endedByItself) << "it ended before it was killed: the program " << killed.Describe();
    ASSERT_EQ(killed.signal, SIGKILL) << "the program " << killed.Describe();

    const std::optional<std::string> fileBytes = ReadText(PreferencesFile());
    const std::optional<std::string> temporaryBytes = ReadText(temporary);
    ErrorLogCapture loadLog;
    const PreferencesStore stored(PreferencesFile());
    ASSERT_TRUE(loadLog.Lines().empty())
        << "the kill left a file the store cannot load: " << testing::PrintToString(loadLog.Lines())
        << "\nfile:\n"
        << fileBytes.value_or("(none)");
    ASSERT_EQ(ProgressIn(stored), ProgressIn(fileBytes))
        << "the store must read the file itself, not the temporary beside it, which holds:\n"
        << temporaryBytes.value_or("(none)");

    const int storedShow = stored.GetInt("LevelShow", 1);
    ASSERT_GE(storedShow, levelShow) << "won levels were lost; the file holds:\n" << fileBytes.value_or("");
    levelShow = storedShow;
  }
  EXPECT_GT(levelShow, 1) << "no round kept a won level, so no kill fell among the writes of a win";
  EXPECT_EQ(CountLinesWith(ErrorLogLines(), {"preferences"}), 0)
      << "the killed runs found damage: " << testing::PrintToString(ErrorLogLines());

  const GameRun next = RunGame();
  ASSERT_TRUE(ExitedWith(next.process, 0));
  EXPECT_TRUE(ContainsInOrder(next.trace, {{"classic", "OnLevelStarted"}, {"classic", "OnStartPath", 0}}));
  ErrorLogCapture loadLog;
  const PreferencesStore stored(PreferencesFile());
  EXPECT_TRUE(loadLog.Lines().empty()) << testing::PrintToString(loadLog.Lines());
  EXPECT_EQ(stored.GetInt("LevelPathKey", -1), 0);
  EXPECT_EQ(stored.GetInt("LevelShow", 1), levelShow) << "a run without play neither wins nor loses levels";
  EXPECT_EQ(CountLinesWith(ErrorLogLines(), {"preferences"}), 0) << testing::PrintToString(ErrorLogLines());
}

}  // namespace
}  // namespace pb::e2e
