// The configured level order (gameplay_sequence) over the shipped level list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

class E2eLevelSequence : public GameFixture {};

TEST_F(E2eLevelSequence, BadEntriesAreLoggedAndTheValidOnesStand) {
  // The size is read from the shipped list rather than fixed here, so the test survives added
  // levels. Entry 3 is zero-based, so at least four levels are needed.
  const std::size_t authored = ShippedClassicLevels().size();
  // A list holds at most 10000 levels, so 100000 is never a position in it.
  ASSERT_GT(authored, 3u) << "3 must be a valid position";

  // Spaces separate the entries, giving four: "3" stands, "0,7" and "x" are not whole numbers, and
  // 100000 parses but is outside the list. The expected log keeps this order, and "0,7" is
  // rejected as one entry rather than read as 0.
  const GameRun run = RunGame({"--set", "gameplay_sequence=3 0,7 x 100000"});
  ASSERT_TRUE(ExitedWith(run.process, 0));
  EXPECT_EQ(ErrorLogLines(), (std::vector<std::string>{"CAN NOT PARSE 0,7", "CAN NOT PARSE x",
                                                       "INDEX IS NOT IN A RANGE - 100000"}));
  EXPECT_TRUE(ContainsInOrder(run.trace, {{"classic", "OnLevelStarted"}, {"classic", "OnStartPath", 0}}));
  // The expected number is 1 although the entry that stands is 3.
  EXPECT_TRUE(HasLevelStarted(AnalyticsEvents(), 1));
}

TEST_F(E2eLevelSequence, PositionsJustOutsideTheListAreLoggedAndTheLastOneStands) {
  // Signed, so that the positions on both sides of the list are plain integers. With 10 levels,
  // last is "9" and pastTheEnd is "10".
  const int authored = static_cast<int>(ShippedClassicLevels().size());
  const std::string last = std::to_string(authored - 1), pastTheEnd = std::to_string(authored);

  // The valid entry comes last, so the level can start only if the two rejected entries before it
  // do not end the parsing.
  const GameRun run = RunGame({"--set", "gameplay_sequence=" + pastTheEnd + " -1 " + last});
  ASSERT_TRUE(ExitedWith(run.process, 0));
  EXPECT_EQ(ErrorLogLines(), (std::vector<std::string>{"INDEX IS NOT IN A RANGE - " + pastTheEnd,
                                                       "INDEX IS NOT IN A RANGE - -1"}));
  EXPECT_TRUE(ContainsInOrder(run.trace, {{"classic", "OnLevelStarted"}, {"classic", "OnStartPath", 0}}));
}

// Which authored level the sequence "3 0" plays first, told apart by breaking one of them.
struct FirstPositionCase {
  const char* name;
  std::size_t brokenAuthoredIndex;
  bool levelStarts;
};
void PrintTo(const FirstPositionCase& c, std::ostream* out) { *out << c.name; }

class E2eLevelSequenceOrder : public GameFixtureWithParam<FirstPositionCase> {};

TEST_P(E2eLevelSequenceOrder, TheFirstPositionPicksTheAuthoredLevel) {
  const FirstPositionCase& c = GetParam();
  const std::vector<std::string> levels = ShippedClassicLevels();
  // Guards the indexing below, where the larger case uses levels[3].
  ASSERT_GT(levels.size(), 3u);
  const std::filesystem::path content = CopyShippedContent();
  const std::filesystem::path broken = content / (levels[c.brokenAuthoredIndex] + ".json");
  // A lone brace is unterminated JSON, so loading this level must fail. Only the copied content is
  // changed.
  WriteText(broken, "{");

  const GameRun run = RunGame({"--content-dir", content.string(), "--set", "gameplay_sequence=3 0"});
  ASSERT_TRUE(ExitedWith(run.process, 0));
  EXPECT_EQ(HasEvent(run.trace, "OnLevelStarted"), c.levelStarts) << testing::PrintToString(run.trace);
  // The error log must name the broken file once if it was loaded and not at all otherwise, which
  // ties a missing start to this file and not to another fault.
  EXPECT_EQ(CountLinesWith(ErrorLogLines(), {broken.filename().string()}), c.levelStarts ? 0 : 1)
      << testing::PrintToString(ErrorLogLines());
}

// The two cases work as a pair: breaking level 3 must stop the start, and breaking level 0 must
// not. Together they show that "3" is a zero-based index and that it is played before "0".
INSTANTIATE_TEST_SUITE_P(Cases, E2eLevelSequenceOrder,
                         testing::Values(FirstPositionCase{"AuthoredLevelThreeIsLoaded", 3, false},
                                         FirstPositionCase{"AuthoredLevelZeroIsNotLoaded", 0, true}),
                         CaseName<FirstPositionCase>);

}  // namespace
}  // namespace pb::e2e
