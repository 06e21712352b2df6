// A damaged preferences file: the game says so once, keeps the file aside, and plays from a fresh start.
#include <gtest/gtest.h>

#include <string>

#include "platform/error_log.h"
#include "platform/preferences_store.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

using namespace std::string_literals;

// One row of the table below: the bytes planted as the preferences file, and which of two
// recoveries the game must make.
struct DamagedPreferencesCase {
  const char* name;
  // A std::string rather than a C string, because JunkBytes starts with a NUL byte that would
  // otherwise end it.
  std::string bytes;
  bool keptAside;  // the whole file is unusable and is kept for rescue; otherwise one value is skipped
};
void PrintTo(const DamagedPreferencesCase& c, std::ostream* out) { *out << c.name; }

class E2eCorruptPreferences : public GameFixtureWithParam<DamagedPreferencesCase> {};

TEST_P(E2eCorruptPreferences, IsLoggedOnceAndTheFirstLevelStarts) {
  const DamagedPreferencesCase& c = GetParam();
  // SetUp creates only the parent folder, so the data folder must be made before the damaged file
  // can be planted in it.
  std::filesystem::create_directories(DataDir());
  WriteText(PreferencesFile(), c.bytes);

  const GameRun run = RunGame();
  ASSERT_TRUE(ExitedWith(run.process, 0));
  const std::vector<std::string> log = ErrorLogLines();
  EXPECT_EQ(log.size(), 1u) << testing::PrintToString(log);
  // With the size check above, this means the single logged line is the one naming the preferences
  // file.
  EXPECT_EQ(CountLinesWith(log, {"preferences", PreferencesFile().string()}), 1)
      << testing::PrintToString(log);
  EXPECT_TRUE(ContainsInOrder(run.trace, {{"classic", "OnLevelStarted"}, {"classic", "OnStartPath", 0}}));
  EXPECT_TRUE(HasLevelStarted(AnalyticsEvents(), 1));

  // The capture is set up before the store is built, so that complaints about the rewritten file
  // land in it.
  ErrorLogCapture reloadLog;
  const PreferencesStore stored(PreferencesFile());
  EXPECT_TRUE(reloadLog.Lines().empty())
      << "written back damaged: " << testing::PrintToString(reloadLog.Lines());
  // The fallback of -1 tells a missing key from a stored path 0.
  EXPECT_EQ(stored.GetInt("LevelPathKey", -1), 0);
  // concat extends the file name itself, giving preferences.json.corrupt; the / operator would
  // look for a child of the file instead.
  const auto keptBytes = ReadText(std::filesystem::path(PreferencesFile()).concat(".corrupt"));
  if (c.keptAside) {
    // ReadText gives an optional, so EmptyFile passes only if an empty copy exists, not if there
    // is none.
    EXPECT_EQ(keptBytes, c.bytes) << "the damaged file must be kept as it was";
  } else {
    EXPECT_FALSE(keptBytes.has_value());
  }
}

// Only LevelOfWrongType expects no copy: its JSON parses, with a numeric version and an object of
// values, and just one entry has the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Cases, E2eCorruptPreferences,
    testing::Values(
        DamagedPreferencesCase{"JunkBytes", "\x00\xff\xfe\x01pencil\x7f"s, true},
        DamagedPreferencesCase{"TruncatedJson", R"({"version": 1, "values": {"Level": 2, "LevelPa)", true},
        DamagedPreferencesCase{"EmptyFile", "", true},
        DamagedPreferencesCase{"TopLevelArray", "[1, 2, 3]", true},
        DamagedPreferencesCase{"VersionAsText", R"({"version": "1", "values": {"Level": 2}})", true},
        DamagedPreferencesCase{"ValuesAsArray", R"({"version": 1, "values": [2, 0]})", true},
        DamagedPreferencesCase{"LevelOfWrongType", R"({"version": 1, "values": {"Level": [2]}})", false}),
    CaseName<DamagedPreferencesCase>);

}  // namespace
}  // namespace pb::e2e
