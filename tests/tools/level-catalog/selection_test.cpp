/*
 * Feeds short texts to the parsers of the classic and the large selection and compares the entries
 * or the exact error message. Both return a Parsed value: on success the error is empty and the
 * entries keep the order of the text, and in the refused cases the entries are empty and the
 * message starts with the line number. The last test runs the same parsers over the selection
 * files in the source tree, so a bad edit to those lists fails here.
 */
#include "tools/level-catalog/selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pb::level_catalog {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A line may hold several hexcodes, and a '#' ends it. Blank lines, a leading tab and a carriage
// return count as plain white space.
TEST(ClassicSelection, ReadsHexcodesAcrossLinesAndSkipsComments) {
  const Parsed<std::string> parsed =
      ParseClassicSelection("# fruit\n1F34E 1F34B  # apple, lemon\n\n\t2764\r\n");
  EXPECT_EQ(parsed.error, "");
  EXPECT_THAT(parsed.entries, ElementsAre("1F34E", "1F34B", "2764"));
}

TEST(ClassicSelection, RefusesBadWordsAndRepeatsWithTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1F34E\n1f34b", "line 2: expected a hexcode such as 1F34E, got \"1f34b\""},
      {"1F34E 1F3FB-200D", "line 1: expected a hexcode such as 1F34E, got \"1F3FB-200D\""},
      {"1F3", "line 1: expected a hexcode such as 1F34E, got \"1F3\""},
      {"1F34E\n# x\n1F34E", "line 3: 1F34E is listed twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed<std::string> parsed = ParseClassicSelection(c.text);
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_THAT(parsed.entries, IsEmpty());
  }
}

// A lone hexcode becomes an entry with an empty sceneId and one piece at the full size of 72. A
// scene carries its id and its pieces in the order written, with fractions allowed in the numbers.
TEST(LargeSelection, ReadsPicturesAndScenesInOrder) {
  const Parsed<LargeEntry> parsed =
      ParseLargeSelection("1F33E  # rice\nscene farm 2600@4,2.5,44 1F333@88,20,56\n");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.entries.size(), 2u);
  EXPECT_EQ(parsed.entries[0].sceneId, "");
  ASSERT_EQ(parsed.entries[0].pieces.size(), 1u);
  EXPECT_EQ(parsed.entries[0].pieces[0].hexcode, "1F33E");
  EXPECT_EQ(parsed.entries[0].pieces[0].size, 72);
  EXPECT_EQ(parsed.entries[1].sceneId, "farm");
  ASSERT_EQ(parsed.entries[1].pieces.size(), 2u);
  const ScenePiece& sun = parsed.entries[1].pieces[0];
  EXPECT_EQ(sun.hexcode, "2600");
  EXPECT_EQ(sun.x, 4);
  EXPECT_EQ(sun.y, 2.5);
  EXPECT_EQ(sun.size, 44);
  EXPECT_EQ(parsed.entries[1].pieces[1].hexcode, "1F333");
}

// Unlike the classic list, a line holds one picture or one scene. Zero sizes, negative positions
// and trailing commas are refused. Repeats are judged by hexcode for a picture and by id for a
// scene, so the two scenes named "a" clash although their pieces differ.
TEST(LargeSelection, RefusesBrokenLinesWithTheirNumber) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1F33E 1F3B3", "line 1: expected a hexcode or a scene"},
      {"\nscene", "line 2: expected \"scene ID HEX@X,Y,SIZE ...\" with an id of a-z, 0-9 and '-'"},
      {"scene Farm 2600@0,0,10",
       "line 1: expected \"scene ID HEX@X,Y,SIZE ...\" with an id of a-z, 0-9 and '-'"},
      {"scene farm 2600@0,0", "line 1: expected HEX@X,Y,SIZE, got \"2600@0,0\""},
      {"scene farm 2600@0,0,0", "line 1: expected HEX@X,Y,SIZE, got \"2600@0,0,0\""},
      {"scene farm 2600@0,x,9", "line 1: expected HEX@X,Y,SIZE, got \"2600@0,x,9\""},
      {"scene farm 2600@-1,0,9", "line 1: expected HEX@X,Y,SIZE, got \"2600@-1,0,9\""},
      {"scene farm 2600@1,0,9,", "line 1: expected HEX@X,Y,SIZE, got \"2600@1,0,9,\""},
      {"1F33E\n1F33E", "line 2: 1F33E is listed twice"},
      {"scene a 2600@0,0,9\nscene a 2601@0,0,9", "line 2: a is listed twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed<LargeEntry> parsed = ParseLargeSelection(c.text);
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_THAT(parsed.entries, IsEmpty());
  }
}

// The committed selection files themselves.
TEST(PinnedSelection, TheCommittedListsParse) {
  // A file that cannot be opened yields an empty text, which the minimum entry counts below then
  // turn into a failure.
  const auto read = [](const char* name) {
    std::string text;
    FILE* file = std::fopen((std::string(PB_SOURCE_DIR) + "/tools/level-catalog/" + name).c_str(), "rb");
    if (!file) return text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
    return text;
  };
  const Parsed<std::string> classic = ParseClassicSelection(read("classic.txt"));
  EXPECT_EQ(classic.error, "");
  EXPECT_GE(classic.entries.size(), 150u);
  const Parsed<LargeEntry> large = ParseLargeSelection(read("large.txt"));
  EXPECT_EQ(large.error, "");
  EXPECT_GE(large.entries.size(), 12u);
}

}  // namespace
}  // namespace pb::level_catalog
