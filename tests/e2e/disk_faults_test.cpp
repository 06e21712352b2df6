// A data folder the game cannot write: the failure is logged and the game plays on, a level to its win
// and a large picture's path to its screenshot, without crashing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;

struct DiskFaultCase {
  const char* name;
  // Breaks the data folder before the run.
  std::function<void(const fs::path& dataDir)> breakFolder;
  // A piece of the line the game must log about it.
  const char* logged;
};

void PrintTo(const DiskFaultCase& c, std::ostream* out) { *out << c.name; }

class E2eDiskFaults : public GameFixtureWithParam<DiskFaultCase> {};

TEST_P(E2eDiskFaults, AreLoggedAndTheGamePlaysOn) {
  const DiskFaultCase& c = GetParam();
  std::error_code error;
  fs::remove_all(DataDir(), error);
  c.breakFolder(DataDir());

  const GameRun run = RunGame({"--autoplay-large", "1", "--autoplay-levels", "1", "--size", "90x160"}, 6000);
  ASSERT_TRUE(ExitedWith(run.process, 0));
  EXPECT_TRUE(ContainsInOrder(run.trace, {{"large", "OnPathCompleted", 0}, {"classic", "OnLevelWon"}}))
      << "the visit and the classic win happen all the same";
  EXPECT_NE(run.process.err.find(c.logged), std::string::npos) << run.process.Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, E2eDiskFaults,
    testing::Values(
        DiskFaultCase{"DataFolderIsAFile", [](const fs::path& data) { WriteText(data, "not a folder"); },
                      "cannot create the folder"},
        DiskFaultCase{"PreferencesFileIsAFolder",
                      [](const fs::path& data) { fs::create_directories(data / "preferences.json"); },
                      "preferences.json"},
        DiskFaultCase{"ScreenshotFolderIsAFile",
                      [](const fs::path& data) {
                        fs::create_directories(data / "data" / "LargeLevels");
                        WriteText(data / "data" / "LargeLevels" / "InProgress", "not a folder");
                      },
                      "InProgress"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pb::e2e
