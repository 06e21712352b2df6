/*
 * Runs MyTools::ConvertNumStringToIntList over a table of texts and compares both the numbers it
 * returns and the lines it writes to the error log. Each row supplies a text, a range and the two
 * expected lists, and a single parameterised test body checks them all. An entry that cannot be
 * used is expected to be left out and logged, while the entries after it are still converted.
 */
#include "levels/my_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/error_log.h"

namespace pb {
namespace {

using ::testing::ElementsAreArray;

struct PositionsCase {
  const char* name;
  const char* text;
  int min;
  int max;
  std::vector<int> positions;
  // Whole log lines, in the order their entries stand in the text; an empty list means that
  // nothing may be logged.
  std::vector<std::string> logged;
};

class ConvertNumStringToIntListTest : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(ConvertNumStringToIntListTest, KeepsTheValidEntriesInOrderAndLogsEachOtherOne) {
  const PositionsCase& c = GetParam();
  // Declared before the conversion, so that the lines logged during it can be read back below.
  ErrorLogCapture log;
  EXPECT_THAT(MyTools::ConvertNumStringToIntList(c.text, c.min, c.max), ElementsAreArray(c.positions));
  EXPECT_THAT(log.Lines(), ElementsAreArray(c.logged));
}

// An entry must parse before its range matters: in "12 x 3" with 0 to 10, 12 parses but is out of
// range, x does not parse, and 3 is kept. 2147483648, one above INT_MAX, therefore counts as
// unparsable. Whitespace is accepted around an entry but not inside it, so "1\t2" is one faulty
// entry.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertNumStringToIntListTest,
    ::testing::Values(
        PositionsCase{"Empty", "", 0, 10, {}, {}}, PositionsCase{"OnlySpaces", "    ", 0, 10, {}, {}},
        PositionsCase{"RepeatsKeepTheirPlaces", "2 2 1 2", 0, 10, {2, 2, 1, 2}, {}},
        PositionsCase{"RunsOfSpacesAreOneSeparator", "  1   2 ", 0, 10, {1, 2}, {}},
        PositionsCase{"OneSignAndLeadingZeros", "+3 -0 007", 0, 10, {3, 0, 7}, {}},
        PositionsCase{"WhitespaceAroundAnEntry", "\t3\n 4\r", 0, 10, {3, 4}, {}},
        PositionsCase{
            "OnlyTheSpaceSeparates", "1\t2 3;4 5", 0, 10, {5}, {"CAN NOT PARSE 1\t2", "CAN NOT PARSE 3;4"}},
        PositionsCase{"NotDecimalIntegers",
                      "0x3 3.0 1e2 abc 7 ３",
                      0,
                      10,
                      {7},
                      {"CAN NOT PARSE 0x3", "CAN NOT PARSE 3.0", "CAN NOT PARSE 1e2", "CAN NOT PARSE abc",
                       "CAN NOT PARSE ３"}},
        PositionsCase{"SignsWithoutDigits",
                      "+ - ++1 --1 +-1 +-0",
                      0,
                      10,
                      {},
                      {"CAN NOT PARSE +", "CAN NOT PARSE -", "CAN NOT PARSE ++1", "CAN NOT PARSE --1",
                       "CAN NOT PARSE +-1", "CAN NOT PARSE +-0"}},
        PositionsCase{"BeyondThirtyTwoBits",
                      "2147483648 -2147483649 1",
                      0,
                      10,
                      {1},
                      {"CAN NOT PARSE 2147483648", "CAN NOT PARSE -2147483649"}},
        // The range includes min and excludes max.
        PositionsCase{"OutsideTheRange",
                      "1 2 4 5",
                      2,
                      5,
                      {2, 4},
                      {"INDEX IS NOT IN A RANGE - 1", "INDEX IS NOT IN A RANGE - 5"}},
        PositionsCase{"AnEmptyRange", "0", 0, 0, {}, {"INDEX IS NOT IN A RANGE - 0"}},
        PositionsCase{"ThirtyTwoBitExtremes",
                      "-2147483648 2147483646 2147483647",
                      INT_MIN,
                      INT_MAX,
                      {INT_MIN, 2147483646},
                      {"INDEX IS NOT IN A RANGE - 2147483647"}},
        PositionsCase{"BothFaultsInTextOrder",
                      "12 x 3",
                      0,
                      10,
                      {3},
                      {"INDEX IS NOT IN A RANGE - 12", "CAN NOT PARSE x"}}),
    [](const ::testing::TestParamInfo<PositionsCase>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace pb
