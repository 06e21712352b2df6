// Broken shipped data: a level file or the level list with a fault is reported and nothing starts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Turns a file's text into the broken one; nothing means the file is deleted.
using Rewrite = std::function<std::optional<std::string>(const std::string& original)>;

// Wraps a change to the parsed JSON as a Rewrite. The result is written back as valid JSON, so the
// game gets past parsing and meets only the fault that the edit put in. The original must itself
// parse, or Json::parse throws.
Rewrite Edited(std::function<void(Json&)> edit) {
  return [edit](const std::string& original) -> std::optional<std::string> {
    Json level = Json::parse(original);
    edit(level);
    return level.dump(2);
  };
}

// Half of the text loses the closing brace of the outermost object, so what is left cannot parse.
std::optional<std::string> Truncated(const std::string& original) {
  return original.substr(0, original.size() / 2);
}
std::optional<std::string> Deleted(const std::string&) { return std::nullopt; }

// Applies the rewrite to the file; returns whether the file was there to break.
bool Break(const fs::path& file, const Rewrite& rewrite) {
  // Absent text returns false, and the tests assert on it. Otherwise a renamed file would leave
  // the content whole and the test would be checking an unbroken game.
  const std::optional<std::string> original = ReadText(file);
  if (!original) return false;
  const std::optional<std::string> broken = rewrite(*original);
  if (broken) {
    WriteText(file, *broken);
  } else {
    fs::remove(file);
  }
  return true;
}

// One way to break a file, with the text its log line must contain. Both suites below use it, one
// for a level file and one for the level list.
struct BrokenFileCase {
  const char* name;
  Rewrite rewrite;
  std::string fault;  // what the error log line says besides the file name
};
// Google Test finds this by argument-dependent lookup and prints the case by its name; a
// std::function member has no readable form of its own.
void PrintTo(const BrokenFileCase& c, std::ostream* out) { *out << c.name; }

class E2eBrokenLevel : public GameFixtureWithParam<BrokenFileCase> {};

TEST_P(E2eBrokenLevel, IsLoggedWithItsFaultAndNoLevelStarts) {
  const BrokenFileCase& c = GetParam();
  // The break is made in a copy, which the game is pointed to with --content-dir, so the shipped
  // content stays whole for other tests.
  const fs::path content = CopyShippedContent();
  const fs::path firstLevel = content / (ShippedClassicLevels().front() + ".json");
  ASSERT_TRUE(Break(firstLevel, c.rewrite)) << firstLevel << " is missing from the shipped data";

  const GameRun run = RunGame({"--content-dir", content.string()});
  // Broken content is no reason for a failing exit code: the run must end normally, and the fault
  // shows only in the error log.
  ASSERT_TRUE(ExitedWith(run.process, 0));
  // Exactly one line has to carry both the path and the fault, so a fault logged twice fails as
  // well.
  EXPECT_EQ(CountLinesWith(ErrorLogLines(), {firstLevel.string(), c.fault}), 1)
      << testing::PrintToString(ErrorLogLines());
  EXPECT_FALSE(HasEvent(run.trace, "OnLevelStarted")) << testing::PrintToString(run.trace);
  EXPECT_FALSE(HasEvent(run.trace, "OnStartPath")) << testing::PrintToString(run.trace);
  // Analytics are recorded apart from the trace, so they are checked separately for a start of
  // level 1.
  EXPECT_FALSE(HasLevelStarted(AnalyticsEvents(), 1));
}

// The first two cases fail before any field can be read; the others stay valid JSON with one thing
// wrong. OtherFormat expects the offending value in the log, while the cases after it expect the
// field, written with its position when nested, as in paths[0].color.
INSTANTIATE_TEST_SUITE_P(
    Cases, E2eBrokenLevel,
    testing::Values(
        BrokenFileCase{"NotJson", Truncated, "not valid JSON"},
        BrokenFileCase{"Missing", Deleted, "not found"},
        BrokenFileCase{"OtherFormat", Edited([](Json& level) { level["format"] = "pencilbox-picture"; }),
                       "\"pencilbox-picture\""},
        BrokenFileCase{"FutureVersion", Edited([](Json& level) { level["version"] = 2; }), "version"},
        BrokenFileCase{"NoPaths", Edited([](Json& level) { level.erase("paths"); }), "\"paths\""},
        BrokenFileCase{"UnknownField", Edited([](Json& level) { level["colour"] = "#FFFFFF"; }),
                       "\"colour\""},
        BrokenFileCase{"ColourNotHex", Edited([](Json& level) { level["paths"][0]["color"] = "red"; }),
                       "paths[0].color"},
        BrokenFileCase{"NegativeSpeed", Edited([](Json& level) { level["paths"][0]["speed"] = -1; }),
                       "paths[0].speed"},
        // 3n+1 Bezier points less one is never 3m+1.
        BrokenFileCase{"PointMissing", Edited([](Json& level) { level["paths"][0]["points"].erase(0); }),
                       "paths[0].points"}),
    CaseName<BrokenFileCase>);

// A separate suite, because an instantiation runs every test of its suite: the level cases edit
// fields such as "paths" that belong to a level file, not to the list.
class E2eBrokenLevelList : public GameFixtureWithParam<BrokenFileCase> {};

TEST_P(E2eBrokenLevelList, IsLoggedAndNoLevelStarts) {
  const BrokenFileCase& c = GetParam();
  const fs::path content = CopyShippedContent();
  const fs::path list = content / "levels" / "classic.json";
  ASSERT_TRUE(Break(list, c.rewrite)) << list << " is missing from the shipped data";

  const GameRun run = RunGame({"--content-dir", content.string()});
  ASSERT_TRUE(ExitedWith(run.process, 0));
  EXPECT_EQ(CountLinesWith(ErrorLogLines(), {list.string(), c.fault}), 1)
      << testing::PrintToString(ErrorLogLines());
  EXPECT_FALSE(HasEvent(run.trace, "OnLevelStarted")) << testing::PrintToString(run.trace);
}

// An absent list is reported as "missing", whereas an absent level file is "not found", so the two
// suites cannot share that case.
INSTANTIATE_TEST_SUITE_P(Cases, E2eBrokenLevelList,
                         testing::Values(BrokenFileCase{"Missing", Deleted, "missing"},
                                         BrokenFileCase{"NotJson", Truncated, "not valid JSON"},
                                         BrokenFileCase{"EmptyList", Edited([](Json& list) {
                                                          // The key is present and the JSON is valid, yet an
                                                          // empty list must count as a fault and not as a game
                                                          // with no levels.
                                                          list["listOfLevels"] = Json::array();
                                                        }),
                                                        "listOfLevels"}),
                         CaseName<BrokenFileCase>);

}  // namespace
}  // namespace pb::e2e
