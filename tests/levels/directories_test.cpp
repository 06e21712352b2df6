// The folders of the large pictures' image files under the persistent-data folder.
#include "levels/directories.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "platform/error_log.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// An output stream does not create folders, so the missing parents are made first.
void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the bytes can be read back
  // right away.
  std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string. Comparing the result with a non-empty
// text therefore also shows that the file exists.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test starts with a persistent-data folder that does not exist yet, as on a fresh install.
class DirectoriesTest : public ::testing::Test {
 protected:
  // The expected path, put together without the class under test. It creates nothing, unlike
  // Directories::LargeLevelsPath.
  fs::path LargeLevels() const { return dataFolder / "data" / "LargeLevels"; }

  // The order matters: dataFolder is derived from folder, and directories is built from
  // dataFolder.
  testing::TempFolder folder{"pb-directories"};
  const fs::path dataFolder = folder / "player";
  Directories directories{dataFolder};
  ErrorLogCapture log;
};

// --- First use ---

struct FirstUse {
  const char* label;
  // The returned path is dropped; the case is about the folders the call leaves on disk.
  std::function<void(Directories&)> use;
  const char* createdUnderLargeLevels;  // the folder that must exist afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FirstUse. A failing case is then reported by its label.
void PrintTo(const FirstUse& use, std::ostream* out) { *out << use.label; }

class FirstUseTest : public DirectoriesTest, public ::testing::WithParamInterface<FirstUse> {};

TEST_P(FirstUseTest, CreatesTheFolderItNamesAndEveryFolderOnTheWay) {
  GetParam().use(directories);

  const fs::path created = LargeLevels() / GetParam().createdUnderLargeLevels;
  EXPECT_TRUE(fs::is_directory(created)) << created;
  EXPECT_THAT(log.Lines(), IsEmpty());
}

// Each case runs on its own fixture with its own temporary folder, so none can pass thanks to a
// folder that another case created.
INSTANTIATE_TEST_SUITE_P(
    Directories, FirstUseTest,
    ::testing::Values(FirstUse{"the large-levels folder", [](Directories& d) { d.LargeLevelsPath(); }, ""},
                      FirstUse{"the in-progress folder",
                               [](Directories& d) { d.LargeLevelsInProgressPath(); }, "InProgress"},
                      FirstUse{"the completed folder", [](Directories& d) { d.LargeLevelsCompletedPath(); },
                               "Completed"},
                      // The screenshot maker writes the file right after asking for its path.
                      FirstUse{"an in-progress picture",
                               [](Directories& d) { d.GetLargeLevelsInProgressPath("cat"); }, "InProgress"},
                      FirstUse{"a completed picture",
                               [](Directories& d) { d.GetLargeLevelsCompletedPath("cat"); }, "Completed"}));

TEST_F(DirectoriesTest, InProgressAndCompletedAreSiblingsUnderData) {
  const fs::path inProgress = directories.LargeLevelsInProgressPath();
  const fs::path completed = directories.LargeLevelsCompletedPath();

  EXPECT_EQ(directories.LargeLevelsPath(), dataFolder / "data" / "LargeLevels");
  EXPECT_EQ(inProgress, dataFolder / "data" / "LargeLevels" / "InProgress");
  EXPECT_EQ(completed, dataFolder / "data" / "LargeLevels" / "Completed");
  EXPECT_TRUE(fs::is_directory(inProgress));
  EXPECT_TRUE(fs::is_directory(completed));
  // A path wrongly built on top of the in-progress folder would leave a nested "Completed" there.
  EXPECT_FALSE(fs::exists(inProgress / "Completed")) << "Completed is beside InProgress, not inside it";
}

TEST_F(DirectoriesTest, ExistingFoldersAndTheirFilesAreLeftAlone) {
  const fs::path savedCat = LargeLevels() / "InProgress" / "cat";
  const fs::path savedDog = LargeLevels() / "Completed" / "dog";
  // This file lies in "data" next to "LargeLevels", so it would reveal a call that clears or
  // recreates the parent folder.
  const fs::path otherFile = dataFolder / "data" / "preferences.json";
  WriteFile(savedCat, "cat picture");
  WriteFile(savedDog, "dog picture");
  WriteFile(otherFile, "{}");

  EXPECT_EQ(directories.GetLargeLevelsInProgressPath("cat"), savedCat);
  EXPECT_EQ(directories.GetLargeLevelsCompletedPath("dog"), savedDog);
  // Checking a folder that already exists must neither empty it nor log a line.
  Directories::CheckDirectoryExist(LargeLevels() / "InProgress");

  EXPECT_EQ(ReadFile(savedCat), "cat picture");
  EXPECT_EQ(ReadFile(savedDog), "dog picture");
  EXPECT_EQ(ReadFile(otherFile), "{}");
  EXPECT_THAT(log.Lines(), IsEmpty());
}

// --- The picture files ---

class PictureFileTest : public DirectoriesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PictureFileTest, IsTheFolderAndTheIdWithoutAnExtension) {
  const std::string id = GetParam();
  const fs::path inProgress = directories.GetLargeLevelsInProgressPath(id);
  const fs::path completed = directories.GetLargeLevelsCompletedPath(id);

  EXPECT_EQ(inProgress, LargeLevels() / "InProgress" / id);
  EXPECT_EQ(completed, LargeLevels() / "Completed" / id);
  // For "sun.v2" this shows that the part after the dot is kept as part of the ID and not replaced
  // like an extension.
  EXPECT_EQ(inProgress.filename().string(), id) << "nothing is appended to the ID";
  EXPECT_FALSE(fs::exists(inProgress)) << "asking for the path writes no file";
  EXPECT_FALSE(fs::exists(completed));
}

// The IDs include an underscore, a hyphen and a dot, which must all reach the file name unchanged.
INSTANTIATE_TEST_SUITE_P(Directories, PictureFileTest, ::testing::Values("cat", "big_house-2", "sun.v2"));

// --- A data folder that cannot hold the folders ---

TEST_F(DirectoriesTest, AFolderThatCannotBeCreatedIsLoggedAndTheFileInItsWayIsKept) {
  // A plain file now has the name of the folder that is needed, so neither "data" nor anything
  // below it can be created. WriteFile does make the player folder, which leaves this file as the
  // only obstacle.
  WriteFile(dataFolder / "data", "not a folder");

  const fs::path inProgress = directories.LargeLevelsInProgressPath();

  EXPECT_EQ(inProgress, LargeLevels() / "InProgress") << "the path is still given";
  // The failure reaches the caller through the log alone: the call above returned normally, with
  // the usual path.
  EXPECT_TRUE(log.Contains("LargeLevels")) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(ReadFile(dataFolder / "data"), "not a folder");
}

}  // namespace
}  // namespace pb
