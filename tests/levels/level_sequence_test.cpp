/*
 * Checks how the JSON text of a level list becomes either a sequence of asset keys or an error
 * text. ParseLevelSequence() gets the text and a file name that it puts into its messages, and its
 * result holds the sequence or the error. One test covers an accepted list, and a table of broken
 * texts pins the exact message for each fault. The last test reads the real content directory and
 * compares the shipped list with the level files found there.
 */
#include "levels/level_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The argument is pasted as raw JSON between the brackets, so strings must bring their own quotes.
// That also allows broken lists: an empty argument gives [], and 7 gives a number where a key
// belongs.
std::string ListText(const std::string& levels) {
  return R"({"format": "pencilbox-level-list", "version": 1, "listOfLevels": [)" + levels + "]}";
}

TEST(LevelSequence, KeepsTheAuthoredOrderAndRepeats) {
  const LevelSequenceResult result = ParseLevelSequence(
      ListText(R"("levels/classic/sun", "levels/classic/house", "levels/classic/sun")"), "l.json");
  ASSERT_TRUE(result.sequence.has_value()) << result.error;
  EXPECT_TRUE(result.error.empty());
  EXPECT_THAT(result.sequence->listOfLevels,
              ElementsAre("levels/classic/sun", "levels/classic/house", "levels/classic/sun"));
}

// The label doubles as the test name suffix, so it must be unique and made of letters and digits.
struct BrokenList {
  const char* label;
  std::string text;
  std::string fault;  // the error after "level list classic.json: "
};

void PrintTo(const BrokenList& list, std::ostream* out) { *out << list.label; }

class BrokenListTest : public ::testing::TestWithParam<BrokenList> {};

TEST_P(BrokenListTest, IsRejectedNamingTheFault) {
  const LevelSequenceResult result = ParseLevelSequence(GetParam().text, "classic.json");
  EXPECT_FALSE(result.sequence.has_value());
  // Compares the whole message, so a changed wording or a second fault added to it fails the test.
  EXPECT_EQ(result.error, "level list classic.json: " + GetParam().fault);
}

// The shared start of the key faults; each case appends the offending value as JSON, so text
// appears in quotes and the number 7 without them.
const std::string kKeyFault =
    "expected a relative asset key without \"..\" or extension, such as \"levels/classic/house\", got ";

// Some texts have several faults and so fix the order of the checks: NewerVersion also has an
// unknown field and no list, yet the version is reported, and UnknownField lacks listOfLevels but
// the unknown name comes first. Junk passes its length of 4 because it starts with a zero byte,
// which would otherwise end the string at once. DeepNesting must come back with an ordinary error
// despite 100000 nested arrays.
INSTANTIATE_TEST_SUITE_P(
    LevelSequence, BrokenListTest,
    ::testing::Values(
        BrokenList{"NotJson", "levels/classic/house", "not valid JSON (line 1, column 1)"},
        BrokenList{"Junk", std::string("\x00\xff\x7f{", 4), "not valid JSON (line 1, column 1)"},
        BrokenList{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'),
                   "expected a JSON object at the top level, got an array"},
        BrokenList{"LevelFormat", R"({"format": "pencilbox-level", "version": 1, "listOfLevels": ["a"]})",
                   "format: expected \"pencilbox-level-list\", got \"pencilbox-level\""},
        BrokenList{"MissingVersion", R"({"format": "pencilbox-level-list", "listOfLevels": ["a"]})",
                   "missing required field \"version\""},
        BrokenList{"NewerVersion", R"({"format": "pencilbox-level-list", "version": 2, "extra": 1})",
                   "version: unsupported version 2 (this game reads version 1)"},
        BrokenList{"UnknownField", R"({"format": "pencilbox-level-list", "version": 1, "levels": ["a"]})",
                   "unknown field \"levels\""},
        BrokenList{"MissingList", R"({"format": "pencilbox-level-list", "version": 1})",
                   "missing required field \"listOfLevels\""},
        BrokenList{"ListAsText", R"({"format": "pencilbox-level-list", "version": 1, "listOfLevels": "a"})",
                   "listOfLevels: expected an array, got \"a\""},
        BrokenList{"EmptyList", ListText(""), "listOfLevels: the list needs at least one level"},
        BrokenList{"EmptyKey", ListText(R"("a", "")"), "listOfLevels[1]: " + kKeyFault + "\"\""},
        BrokenList{"NumberKey", ListText("7"), "listOfLevels[0]: " + kKeyFault + "7"},
        BrokenList{"AbsoluteKey", ListText(R"("/levels/a")"),
                   "listOfLevels[0]: " + kKeyFault + "\"/levels/a\""},
        BrokenList{"ParentKey", ListText(R"("levels/../../a")"),
                   "listOfLevels[0]: " + kKeyFault + "\"levels/../../a\""},
        BrokenList{"KeyWithExtension", ListText(R"("levels/classic/sun.json")"),
                   "listOfLevels[0]: " + kKeyFault + "\"levels/classic/sun.json\""},
        BrokenList{"KeyWithEmptyPart", ListText(R"("levels//sun")"),
                   "listOfLevels[0]: " + kKeyFault + "\"levels//sun\""}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// The shipped classic list parses and its every key names a level file of the built content.
TEST(LevelSequence, ShippedClassicListMatchesTheLevelFiles) {
  // The directory comes from a macro that the build has to define.
  const fs::path content = PB_CONTENT_DIR;
  std::ifstream stream(content / "levels" / "classic.json");
  // The parentheses around the first iterator keep this from being read as a function declaration.
  // A file that can't be opened yields an empty text.
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  const LevelSequenceResult result = ParseLevelSequence(text, "levels/classic.json");
  ASSERT_TRUE(result.sequence.has_value()) << result.error;

  std::vector<std::string> levelKeys;
  // Looks at this one directory without descending, so a level in a subfolder would not be
  // collected.
  for (const auto& entry : fs::directory_iterator(content / "levels" / "classic")) {
    if (entry.path().extension() == ".json")
      levelKeys.push_back("levels/classic/" + entry.path().stem().string());
  }
  // Order is free but the counts must agree: a level file missing from the list, a key without a
  // file and a key listed twice each fail, although the parser itself accepts repeats.
  EXPECT_THAT(result.sequence->listOfLevels, ::testing::UnorderedElementsAreArray(levelKeys));
}

}  // namespace
}  // namespace pb
