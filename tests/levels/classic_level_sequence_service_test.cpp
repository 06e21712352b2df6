#include "levels/classic_level_sequence_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/level_sequence.h"
#include "platform/container.h"
#include "platform/error_log.h"
#include "platform/preferences_store.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"

namespace pb {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// "0 1 2 ... count-1": a configured sequence of `count` positions.
std::string FirstPositions(int count) {
  // A count of 3 gives "0 1 2 " with the trailing space. ReconcileTest compares "SavedSequence"
  // with this exact text, so the service has to store the text as configured, not trimmed or
  // rebuilt from the parsed positions.
  std::string text;
  for (int position = 0; position < count; ++position) text += std::to_string(position) + " ";
  return text;
}

// The sequence service over an authored list of "a0", "a1", ..., with the configured text served by the
// SDK stand-in and the classic progress in a store in memory. The classic service is only the holder of
// the progress here: it is not initialised, so it builds no sequence of its own.
class ClassicLevelSequenceServiceTest : public ::testing::Test {
 protected:
  void TearDown() override { Vantor::Install(nullptr); }

  void Configure(const std::string& text) {
    Vantor::Install(nullptr);
    _standIn =
        std::make_unique<VantorStandIn>(VantorStandInSettings{.overrides = {{"gameplay_sequence", text}}});
    Vantor::Install(_standIn.get());
  }

  // Builds the sequence over `authored` levels as at start-up.
  ClassicLevelSequenceService& Init(int authored) {
    // Looping tests call Init again on the same fixture; without the clear, a second Init(10)
    // would run over 20 levels.
    _levelSequence.listOfLevels.clear();
    for (int position = 0; position < authored; ++position)
      _levelSequence.listOfLevels.push_back("a" + std::to_string(position));
    // The list is complete before the service is built and started. Each call gets a new sequence
    // service, while the classic service stays, so its level count is the one the latest Init
    // left.
    _sequence =
        std::make_unique<ClassicLevelSequenceService>(_configs, _levelSequence, _classic, preferences);
    _sequence->Init();
    return *_sequence;
  }

  ClassicLevelService& Classic() { return _classic; }

  PreferencesStore preferences;

 private:
  // Members are initialised in declaration order. The initialiser of _classic uses the container,
  // the configs, the list and the preferences, so those four have to stay above it; _sequence
  // depends on _classic and is destroyed before it.
  Container _container;
  RemoteConfigsService _configs;
  LevelSequence _levelSequence;
  std::unique_ptr<VantorStandIn> _standIn;
  ClassicLevelService _classic{_container, _configs, _levelSequence, preferences};
  std::unique_ptr<ClassicLevelSequenceService> _sequence;
};

TEST_F(ClassicLevelSequenceServiceTest, WithoutAConfiguredTextTheAuthoredOrderIsPlayedAndNothingMoves) {
  for (const char* text : {"", "   ", " \t\n "}) {
    SCOPED_TRACE("configured \"" + std::string(text) + "\"");
    // A saved length of 50 differs from the ten authored levels. If the service compared lengths
    // here, the saved keys or the progress would change and the checks below would fail.
    preferences.SetInt("SavedLength", 50);
    preferences.SetString("SavedSequence", "old");
    preferences.SetInt("Level", 7);
    preferences.SetInt("Lap", 2);
    Configure(text);
    ErrorLogCapture log;

    const ClassicLevelSequenceService& sequence = Init(10);

    // No indexes means that the authored order is played, and the count then comes from the
    // authored list.
    EXPECT_THAT(sequence.LevelSequencesIndexes(), IsEmpty());
    EXPECT_EQ(Classic().LevelsCount(), 10);
    EXPECT_EQ(preferences.GetInt("SavedLength"), 50);
    EXPECT_EQ(preferences.GetString("SavedSequence"), "old");
    EXPECT_EQ(preferences.GetInt("Level"), 7);
    EXPECT_EQ(preferences.GetInt("Lap"), 2);
    EXPECT_THAT(log.Lines(), IsEmpty());
  }
}

// --- the configured text ---

struct ParseCase {
  const char* name;
  const char* text;
  // The valid entries in the order of the text, with repeats kept.
  std::vector<int> sequence;
  // The complete log lines in order; a line too many fails the case as well.
  std::vector<std::string> logged;
};

class ConfiguredTextTest : public ClassicLevelSequenceServiceTest,
                           public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ConfiguredTextTest, BuildsTheSequenceFromTheValidEntries) {
  Configure(GetParam().text);
  ErrorLogCapture log;

  const ClassicLevelSequenceService& sequence = Init(10);

  EXPECT_THAT(sequence.LevelSequencesIndexes(), ElementsAreArray(GetParam().sequence));
  // The count follows the valid entries, not the words in the text: "4 10 -1" leaves a sequence of
  // one level.
  EXPECT_EQ(Classic().LevelsCount(), static_cast<int>(GetParam().sequence.size()));
  EXPECT_THAT(log.Lines(), ElementsAreArray(GetParam().logged));
}

// With ten authored levels the valid positions are 0 to 9, so 10 is the first one out of range. In
// "2,5 9" the whole word "2,5" is rejected; it is not read as 2. A word that is a number but out
// of range, such as -1, gets the range message and not the parse message.
INSTANTIATE_TEST_SUITE_P(
    TenAuthoredLevels, ConfiguredTextTest,
    ::testing::Values(ParseCase{"RepeatsAndARunOfSpaces", "3 0  7 3", {3, 0, 7, 3}, {}},
                      ParseCase{"SpacesAroundTheText", "  1 2  ", {1, 2}, {}},
                      ParseCase{"CommaIsNoSeparator", "2,5 9", {9}, {"CAN NOT PARSE 2,5"}},
                      ParseCase{"OutsideTheAuthoredList",
                                "4 10 -1",
                                {4},
                                {"INDEX IS NOT IN A RANGE - 10", "INDEX IS NOT IN A RANGE - -1"}}),
    [](const ::testing::TestParamInfo<ParseCase>& each) { return std::string(each.param.name); });

// A text in which nothing is valid would leave an empty sequence that plays off the end of the authored
// list; it counts as no configured text instead, with one more line saying so.
TEST_F(ClassicLevelSequenceServiceTest, ATextWithNoValidEntryPlaysTheAuthoredOrder) {
  struct Case {
    const char* text;
    // The lines for the single entries, without the closing line about the authored order.
    std::vector<std::string> entryLines;
  };
  const Case cases[] = {
      {"x y", {"CAN NOT PARSE x", "CAN NOT PARSE y"}},
      {"10 -1", {"INDEX IS NOT IN A RANGE - 10", "INDEX IS NOT IN A RANGE - -1"}},
      {",", {"CAN NOT PARSE ,"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    preferences.SetInt("Level", 7);
    preferences.SetInt("Lap", 2);
    Configure(c.text);
    ErrorLogCapture log;

    const ClassicLevelSequenceService& sequence = Init(10);

    EXPECT_THAT(sequence.LevelSequencesIndexes(), IsEmpty());
    EXPECT_EQ(Classic().LevelsCount(), 10);
    // No pass of this test sets the two saved keys, so finding either one would mean that Init
    // wrote it.
    EXPECT_FALSE(preferences.HasKey("SavedLength"));
    EXPECT_FALSE(preferences.HasKey("SavedSequence"));
    EXPECT_EQ(preferences.GetInt("Level"), 7);
    EXPECT_EQ(preferences.GetInt("Lap"), 2);
    const std::vector<std::string> lines = log.Lines();
    // This check must stop the test on a mismatch: the lines below take end() - 1 and back(),
    // which need at least one line.
    ASSERT_EQ(lines.size(), c.entryLines.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), c.entryLines);
    EXPECT_THAT(lines.back(), ::testing::HasSubstr("authored order"));
  }
}

// --- a sequence that grew or shrank since the last run ---

struct ReconcileCase {
  const char* name;
  std::optional<int> savedLength;  // "SavedLength" before the start; nothing on a first run
  int positions;                   // configured now
  int storedLevel;                 // "Level" before the start
  int lap;
  // Init leaves this value as it is, but it decides some cases: with 20 the stored level stays,
  // with 21 it moves.
  int levelShow;
  int storedLevelAfter;
  int lapAfter;
  bool remembersTheSequence;  // "SavedLength" and "SavedSequence" take the configured length and text
};

class ReconcileTest : public ClassicLevelSequenceServiceTest,
                      public ::testing::WithParamInterface<ReconcileCase> {};

TEST_P(ReconcileTest, MovesThePlayerOnlyAsTheChangeRequires) {
  const ReconcileCase& c = GetParam();
  // On a first run both keys are absent, which is not the same as a saved length of 0.
  if (c.savedLength) {
    preferences.SetInt("SavedLength", *c.savedLength);
    preferences.SetString("SavedSequence", "old");
  }
  preferences.SetInt("Level", c.storedLevel);
  preferences.SetInt("Lap", c.lap);
  preferences.SetInt("LevelShow", c.levelShow);
  const std::string text = FirstPositions(c.positions);
  Configure(text);

  // The authored list is longer than any configured sequence in the cases, so every position is
  // valid and the count equals c.positions.
  Init(100);

  EXPECT_EQ(Classic().LevelsCount(), c.positions);
  EXPECT_EQ(preferences.GetInt("Level"), c.storedLevelAfter);
  EXPECT_EQ(preferences.GetInt("Lap"), c.lapAfter);
  EXPECT_EQ(preferences.GetInt("LevelShow"), c.levelShow);
  if (c.remembersTheSequence) {
    EXPECT_EQ(preferences.GetInt("SavedLength"), c.positions);
    EXPECT_EQ(preferences.GetString("SavedSequence"), text);
  } else {
    // A case that expects nothing to be remembered must give a saved length, because it is
    // dereferenced here.
    EXPECT_EQ(preferences.GetInt("SavedLength"), *c.savedLength);
    EXPECT_EQ(preferences.GetString("SavedSequence"), "old");
  }
}

// A first run resets "Level" and "Lap". Growing from 50 to 60 in a later lap moves "Level" to 50,
// the first added position, and "Lap" to 0; in lap 0 the level stays. After shrinking to 40, a
// level that reads below 20 is raised to 20 once more than 20 levels were shown; 60 reads exactly
// 20 and stays. With equal lengths "SavedSequence" stays "old" although the text differs, so the
// length alone decides.
INSTANTIATE_TEST_SUITE_P(
    Changes, ReconcileTest,
    ::testing::Values(
        // name, saved length, positions, "Level", Lap, LevelShow -> "Level", Lap, remembered
        ReconcileCase{"FirstRun", std::nullopt, 50, 0, 0, 1, 0, 0, true},
        ReconcileCase{"FirstRunAfterALap", std::nullopt, 50, 30, 1, 90, 0, 0, true},
        ReconcileCase{"GrownInALaterLap", 50, 60, 35, 2, 200, 50, 0, true},
        ReconcileCase{"GrownInTheFirstLap", 50, 60, 35, 0, 36, 35, 0, true},
        // Shrunk to 40: a stored 45 reads 5.
        ReconcileCase{"ShrunkAfterManyLevels", 60, 40, 45, 1, 80, 20, 1, true},
        ReconcileCase{"ShrunkAfterTwentyOneLevels", 60, 40, 45, 1, 21, 20, 1, true},
        ReconcileCase{"ShrunkAfterTwentyLevels", 60, 40, 45, 1, 20, 45, 1, true},
        ReconcileCase{"ShrunkEarly", 60, 40, 45, 1, 12, 45, 1, true},
        ReconcileCase{"ShrunkButPastTheFirstTwenty", 60, 40, 25, 1, 80, 25, 1, true},
        ReconcileCase{"ShrunkReadingTwenty", 60, 40, 60, 1, 80, 60, 1, true},
        ReconcileCase{"SameLength", 40, 40, 45, 2, 80, 45, 2, false}),
    [](const ::testing::TestParamInfo<ReconcileCase>& each) { return std::string(each.param.name); });

// --- the level at a position ---

TEST_F(ClassicLevelSequenceServiceTest, GetLevelByIndexFollowsTheConfiguredPositions) {
  Configure("3 0  7 3");
  const ClassicLevelSequenceService& sequence = Init(10);
  // Index 4 is just past the four entries. It gives nothing, neither wrapping to "a3" nor falling
  // back to the authored "a4".
  const std::vector<std::pair<int, std::optional<std::string>>> cases = {
      {0, "a3"}, {1, "a0"}, {2, "a7"}, {3, "a3"}, {4, std::nullopt}, {-1, std::nullopt}, {10, std::nullopt},
  };
  for (const auto& [index, key] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(sequence.GetLevelByIndex(index), key);
  }
}

TEST_F(ClassicLevelSequenceServiceTest, GetLevelByIndexWithoutAConfiguredTextUsesTheAuthoredList) {
  Configure("");
  const ClassicLevelSequenceService& sequence = Init(10);
  // Here the authored list sets the bound: 9 is the last level and 10 gives nothing.
  const std::vector<std::pair<int, std::optional<std::string>>> cases = {
      {0, "a0"},
      {9, "a9"},
      {10, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& [index, key] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(sequence.GetLevelByIndex(index), key);
  }
}

}  // namespace
}  // namespace pb
