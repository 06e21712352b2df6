// Progress survives the program being killed at any instant, also while it is writing that progress.
//
// PB_KILL_ROUNDS sets how many times the game is killed (24 by default: short enough for every test run;
// tools/durability.sh runs hundreds), PB_KILL_SEED the seed of the kill instants (by default the test's
// random seed).
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error_log.h"
#include "platform/preferences_store.h"
#include "platform/render/png.h"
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

// A whole number >= `least` from the environment variable, the fallback when it is unset; a value that is
// not such a number fails the test rather than quietly running something else.
std::optional<unsigned> NumberFromEnvironment(const char* name, unsigned least, unsigned fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  const std::string_view value(text);
  unsigned number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number < least) {
    ADD_FAILURE() << name << "=" << value << " is not a whole number >= " << least;
    return std::nullopt;
  }
  return number;
}

// What the classic levels' trace says the player has done, from every complete line of every round so
// far. The game traces an event before it stores what follows from it, so a kill can fall between the two.
struct PlayedProgress {
  int wins = 0;
  // Whether anything was traced after the last win's PostLevelWon: its progress was stored by then.
  bool lastWinStored = true;
  int pathInPlay = -1;  // the last started path of the level in play; -1 before the first is traced
  bool pathInPlayCompleted = false;
  bool levelWon = false;       // the level in play is won, its next one not started
  bool levelsReset = false;    // ... and the next level's reset is traced: its path is stored as 0
  int lastPathOfWonLevel = 0;  // the path at which the won level ended

  // A restart plays on from what was stored, which a kill during a win leaves one win behind.
  void RestartFrom(const PreferencesStore& stored) { wins = stored.GetInt("LevelShow", 1) - 1; }

  void Add(const TraceEvent& e) {
    if (e.service != "classic") return;
    lastWinStored = true;
    if (e.event == "OnLevelStarted") {
      pathInPlay = -1;
      pathInPlayCompleted = levelWon = levelsReset = false;
    } else if (e.event == "OnStartPath" && e.path) {
      pathInPlay = *e.path;
      pathInPlayCompleted = false;
    } else if (e.event == "OnPathCompleted" && e.path && *e.path == pathInPlay) {
      pathInPlayCompleted = true;
    } else if (e.event == "OnLevelWon") {
      ++wins;
      levelWon = true;
      lastPathOfWonLevel = pathInPlay;
    } else if (e.event == "PostLevelWon") {
      lastWinStored = false;
    } else if (e.event == "OnResetDataBetweenLevels" && levelWon) {
      levelsReset = true;
    }
  }
};

// The level events of a trace that a kill may have cut short: its last line counts only when whole.
std::vector<TraceEvent> CompleteEventsIn(const fs::path& traceFile) {
  std::string text = ReadText(traceFile).value_or("");
  text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
  std::vector<TraceEvent> events;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    const nlohmann::json line = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
    if (!line.is_object() || !line.contains("service")) continue;  // a window's line
    TraceEvent event{.service = line.value("service", ""), .event = line.value("event", "")};
    if (line.contains("path") && line["path"].is_number_integer()) event.path = line["path"].get<int>();
    events.push_back(event);
  }
  return events;
}

// Checks the stored classic progress against what the player did: never ahead of it, and never further
// behind than the win or path whose completion the kill interrupted. The trace is written by one listener
// of an event and the progress by another, so a kill can fall between the two in either order: the
// event the kill cut is allowed on either side (kEventCut).
constexpr int kEventCut = 1;

void ExpectStoredProgressMatches(const PreferencesStore& stored, const PlayedProgress& played,
                                 const std::string& fileBytes) {
  const int storedWins = stored.GetInt("LevelShow", 1) - 1;
  EXPECT_LE(storedWins, played.wins + kEventCut) << "more wins stored than played; the file holds:\n"
                                                 << fileBytes;
  EXPECT_GE(storedWins, played.wins - (played.lastWinStored ? 0 : 1) - kEventCut)
      << "won levels were lost; the file holds:\n"
      << fileBytes;
  // The level list is longer than all the rounds can win, so the position in it is the number of wins; a
  // win stores the two in one write.
  EXPECT_EQ(stored.GetInt("Level", 0), storedWins)
      << "the level and its shown number were stored apart; the file holds:\n"
      << fileBytes;

  const int storedPath = stored.GetInt("LevelPathKey", 0);
  if (played.levelWon && played.lastWinStored) {
    // Won: the path stays at the won level's last one until the next level resets it to the first.
    if (played.levelsReset)
      EXPECT_EQ(storedPath, 0) << fileBytes;
    else
      EXPECT_TRUE(storedPath == 0 || storedPath == played.lastPathOfWonLevel) << fileBytes;
    return;
  }
  // The win itself was cut (checked above), or the level's first path is not yet traced: nothing of the
  // level has been played since what was stored.
  if (played.levelWon || played.pathInPlay < 0) return;
  const int inPlay = played.pathInPlay;
  EXPECT_GE(storedPath, inPlay - kEventCut) << "a finished path was lost; the file holds:\n" << fileBytes;
  EXPECT_LE(storedPath, inPlay + (played.pathInPlayCompleted ? 1 : 0) + kEventCut)
      << "a path stored as finished that was not; the file holds:\n"
      << fileBytes;
}

// The pictures the game has saved in the data folder (not the temporaries of a write a kill cut short).
std::vector<fs::path> SavedPictures(const fs::path& dataDir) {
  std::vector<fs::path> pictures;
  std::error_code error;
  for (auto walk = fs::recursive_directory_iterator(dataDir / "data", error);
       !error && walk != fs::recursive_directory_iterator(); walk.increment(error))
    if (walk->is_regular_file() && walk->path().extension() != ".tmp") pictures.push_back(walk->path());
  return pictures;
}

// Every saved picture decodes.
void ExpectSavedPicturesDecode(const fs::path& dataDir, int& pictures) {
  for (const fs::path& picture : SavedPictures(dataDir)) {
    std::string why;
    EXPECT_TRUE(DecodePng(ReadText(picture).value_or(""), why)) << picture << " does not decode: " << why;
    ++pictures;
  }
}

class E2eKillDurability : public GameFixture {
 protected:
  static constexpr unsigned kDefaultRounds = 24;
  // Odd rounds end young, in start-up or the first writes; even rounds live long enough to win levels
  // also in slow (sanitizer) builds on small machines.
  static constexpr int kShortestLifeMs = 3;
  static constexpr int kYoungLifeMs = 150;
  static constexpr int kLongestLifeMs = 10000;
  // Every fourth round the bot first colours a path of the large picture and leaves it, which saves its
  // picture.
  static constexpr int kLargeRoundEvery = 4;
  // The extra large round waits this long at most for its picture, looking this often.
  static constexpr int kPictureRoundLimitMs = 120000;
  static constexpr int kPicturePollMs = 100;
  // More levels than any number of rounds wins, so that the list never starts over.
  static constexpr int kLevelsInList = 9000;

  // Levels of two short, quick lines, so that paths, wins and the writes they make come many times a
  // second.
  void SetUp() override {
    GameFixture::SetUp();
    content = CopyShippedContent();
    fs::create_directories(content / "levels" / "tiny");
    WriteText(content / "levels" / "tiny" / "tick.json", R"({
      "format": "pencilbox-level", "version": 1, "id": "tick",
      "paths": [{"name": "tick", "isBorder": true, "color": "#202020", "speed": 30,
                 "points": [[0, 0], [0.03, 0], [0.07, 0], [0.1, 0]]},
                {"name": "tock", "isBorder": true, "color": "#202020", "speed": 30,
                 "points": [[0, 0.1], [0.03, 0.1], [0.07, 0.1], [0.1, 0.1]]}]})");
    nlohmann::json list = {{"format", "pencilbox-level-list"}, {"version", 1}};
    list["listOfLevels"] = std::vector<std::string>(kLevelsInList, "levels/tiny/tick");
    WriteText(content / "levels" / "classic.json", list.dump());
  }

  fs::path RoundTrace(int round) const { return Folder() / ("killed-" + std::to_string(round) + ".trace"); }

  // An autoplayed run that would go on far longer than any round lets it.
  ProgramLaunch EndlessAutoplay(int round) const {
    std::vector<std::string> arguments{"--headless",     "--autoplay",       "--frames",
                                       "1000000",        "--size",           "64x114",
                                       "--data-dir",     DataDir().string(), "--content-dir",
                                       content.string(), "--trace",          RoundTrace(round).string()};
    if (round % kLargeRoundEvery == 0) arguments.insert(arguments.end(), {"--autoplay-large", "1"});
    return {
        .program = PB_PENCILBOX_PROGRAM,
        .arguments = std::move(arguments),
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
  const std::optional<unsigned> rounds = NumberFromEnvironment("PB_KILL_ROUNDS", 1, kDefaultRounds);
  const std::optional<unsigned> seed = NumberFromEnvironment(
      "PB_KILL_SEED", 0, static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed()));
  ASSERT_TRUE(rounds && seed);
  SCOPED_TRACE("kill instants from seed " + std::to_string(*seed) + "; rerun with PB_KILL_SEED=" +
               std::to_string(*seed) + " PB_KILL_ROUNDS=" + std::to_string(*rounds));
  std::mt19937 random(*seed);
  std::uniform_int_distribution<int> youngLifeMs(kShortestLifeMs, kYoungLifeMs);
  std::uniform_int_distribution<int> longLifeMs(kYoungLifeMs, kLongestLifeMs);
  const fs::path temporary = fs::path(PreferencesFile()).concat(".tmp");

  PlayedProgress played;
  int pictures = 0;
  const int largeRounds = static_cast<int>(*rounds) / kLargeRoundEvery;
  // When no kill came late enough for a large visit to save its picture (a slow machine), one more large
  // round is killed once its picture is on disk, so that the saved pictures are always checked.
  const int lastRound = static_cast<int>(*rounds) + (largeRounds >= 2 ? kLargeRoundEvery : 0);
  for (int round = 1; round <= lastRound; ++round) {
    const bool pictureRound = round > static_cast<int>(*rounds);
    if (pictureRound && (round % kLargeRoundEvery != 0 || pictures > 0)) continue;
    const milliseconds life(pictureRound     ? kPictureRoundLimitMs
                            : round % 2 == 1 ? youngLifeMs(random)
                                             : longLifeMs(random));
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(life.count()) + " ms" +
                 (pictureRound ? " at the latest, once a picture is saved" : ""));
    ChildProgram child(EndlessAutoplay(round));
    ASSERT_EQ(child.Failure(), "");
    // The wait is the kill instant itself: the program is never told, and nothing waits on its output.
    bool endedByItself = false;
    if (pictureRound) {
      for (int waited = 0;
           waited < kPictureRoundLimitMs && !endedByItself && SavedPictures(DataDir()).empty();
           waited += kPicturePollMs)
        endedByItself = child.AwaitExit(milliseconds(kPicturePollMs));
    } else {
      endedByItself = child.AwaitExit(life);
    }
    child.Signal(SIGKILL);
    const ProgramRun killed = child.Finish();
    ASSERT_FALSE(endedByItself) << "it ended before it was killed: the program " << killed.Describe();
    ASSERT_EQ(killed.signal, SIGKILL) << "the program " << killed.Describe();
    for (const TraceEvent& event : CompleteEventsIn(RoundTrace(round))) played.Add(event);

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
    ExpectStoredProgressMatches(stored, played, fileBytes.value_or(""));
    ExpectSavedPicturesDecode(DataDir(), pictures);
    if (HasFailure()) return;
    played.RestartFrom(stored);
  }
  const int levelShow = PreferencesStore(PreferencesFile()).GetInt("LevelShow", 1);
  EXPECT_GT(levelShow, 1) << "no round kept a won level, so no kill fell among the writes of a win";
  if (largeRounds >= 2) {
    EXPECT_GT(pictures, 0) << "no large-picture round saved a picture to check";
  }
  EXPECT_EQ(CountLinesWith(ErrorLogLines(), {"preferences"}), 0)
      << "the killed runs found damage: " << testing::PrintToString(ErrorLogLines());

  const GameRun next = RunGame({"--content-dir", content.string()});
  ASSERT_TRUE(ExitedWith(next.process, 0));
  EXPECT_TRUE(ContainsInOrder(next.trace, {{"classic", "OnLevelStarted"}})) << "the next run plays on";
  ErrorLogCapture loadLog;
  const PreferencesStore stored(PreferencesFile());
  EXPECT_TRUE(loadLog.Lines().empty()) << testing::PrintToString(loadLog.Lines());
  EXPECT_EQ(stored.GetInt("LevelShow", 1), levelShow) << "a run without play neither wins nor loses levels";
  EXPECT_EQ(CountLinesWith(ErrorLogLines(), {"preferences"}), 0) << testing::PrintToString(ErrorLogLines());
}

}  // namespace
}  // namespace pb::e2e
