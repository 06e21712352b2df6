#include "platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  // A regular file where a folder is expected, so creating anything below it fails (even for root).
  fs::path Blocker() {
    const fs::path blocker = _folder / "blocker";
    std::ofstream(blocker) << "in the way";
    return blocker;
  }

  testing::TempFolder _folder{"pb-files"};
  ErrorLogCapture _log;
};

// --- the default data folder ---

struct DataFolderCase {
  const char* name;
  std::optional<std::string> dataHome;
  std::optional<std::string> home;
  fs::path expected;
};

class DefaultDataFolderTest : public ::testing::TestWithParam<DataFolderCase> {
 protected:
  void SetUp() override {
    Remember("XDG_DATA_HOME", _savedDataHome);
    Remember("HOME", _savedHome);
    Apply("XDG_DATA_HOME", GetParam().dataHome);
    Apply("HOME", GetParam().home);
  }
  void TearDown() override {
    Apply("XDG_DATA_HOME", _savedDataHome);
    Apply("HOME", _savedHome);
  }

 private:
  static void Remember(const char* name, std::optional<std::string>& saved) {
    if (const char* value = std::getenv(name)) saved = value;
  }
  static void Apply(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> _savedDataHome;
  std::optional<std::string> _savedHome;
};

TEST_P(DefaultDataFolderTest, FollowsTheXdgRules) {
  EXPECT_EQ(files::DefaultDataFolder(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataFolderTest,
    ::testing::Values(
        DataFolderCase{"DataHomeWins", "/xdg/data", "/home/ann", "/xdg/data/pencilbox"},
        DataFolderCase{"NoDataHome", std::nullopt, "/home/ann", "/home/ann/.local/share/pencilbox"},
        DataFolderCase{"EmptyDataHome", "", "/home/ann", "/home/ann/.local/share/pencilbox"},
        DataFolderCase{"RelativeDataHomeIgnored", "data", "/home/ann", "/home/ann/.local/share/pencilbox"},
        DataFolderCase{"NoHomeEither", std::nullopt, std::nullopt, "./pencilbox-data"},
        DataFolderCase{"EmptyHome", std::nullopt, "", "./pencilbox-data"}),
    [](const ::testing::TestParamInfo<DataFolderCase>& each) { return std::string(each.param.name); });

// --- folders ---

TEST_F(FilesTest, EnsureFolderCreatesMissingParentsAndAcceptsAnExistingFolder) {
  const fs::path folder = _folder / "data" / "LargeLevels" / "InProgress";
  EXPECT_TRUE(files::EnsureFolder(folder));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(files::EnsureFolder(folder));
  EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(FilesTest, EnsureFolderReportsAFileInTheWay) {
  const fs::path blocker = Blocker();
  for (const fs::path& folder : {blocker, blocker / "below"}) {
    SCOPED_TRACE(folder.string());
    ErrorLogCapture capture;
    EXPECT_FALSE(files::EnsureFolder(folder));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("cannot create the folder \"" + folder.string() + "\""));
  }
}

// --- reading and writing ---

TEST_F(FilesTest, WrittenBytesReadBackExactly) {
  const std::string binary = "\0\xff\x01 text\r\n\x80"s;
  const fs::path file = _folder / "missing" / "folders" / "picture.png";
  for (const std::string& bytes : {binary, std::string(200000, 'x'), std::string("short"), std::string()}) {
    SCOPED_TRACE(bytes.size());
    ASSERT_TRUE(files::WriteFileAtomic(file, bytes));
    EXPECT_EQ(files::ReadWholeFile(file), bytes);  // each write replaces the whole earlier content
  }
  EXPECT_EQ(Entries(file.parent_path()), std::vector<std::string>{"picture.png"});  // no temporary left
  EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(FilesTest, ReadingAMissingFileIsQuiet) {
  EXPECT_EQ(files::ReadWholeFile(_folder / "absent.json"), std::nullopt);
  EXPECT_EQ(files::ReadWholeFile(_folder / "absent" / "deeper.json"), std::nullopt);
  // Under a file where a folder should be: nothing is there either (the folder's fault is logged where
  // the folder is made).
  EXPECT_EQ(files::ReadWholeFile(Blocker() / "picture.png"), std::nullopt);
  EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(FilesTest, ReadingAFolderIsReported) {
  EXPECT_EQ(files::ReadWholeFile(_folder.Path()), std::nullopt);
  ASSERT_EQ(_log.Lines().size(), 1u);
  EXPECT_TRUE(_log.Contains("cannot read the file \"" + _folder.Path().string() + "\""));
}

TEST_F(FilesTest, WriteIntoAFileInsteadOfAFolderFailsWithAReport) {
  const fs::path file = Blocker() / "preferences.json";
  EXPECT_FALSE(files::WriteFileAtomic(file, "{}"));
  ASSERT_EQ(_log.Lines().size(), 1u);
  EXPECT_TRUE(_log.Contains("cannot write the file \"" + file.string() + "\""));
}

TEST_F(FilesTest, WriteOverAFolderFailsAndLeavesNoTemporary) {
  const fs::path target = _folder / "InProgress";
  fs::create_directories(target / "kept");
  EXPECT_FALSE(files::WriteFileAtomic(target, "bytes"));
  ASSERT_EQ(_log.Lines().size(), 1u);
  EXPECT_TRUE(_log.Contains("cannot write the file \"" + target.string() + "\": cannot replace it"));
  EXPECT_TRUE(fs::is_directory(target / "kept"));
  EXPECT_EQ(Entries(_folder.Path()), std::vector<std::string>{"InProgress"});
}

}  // namespace
}  // namespace pb
