/*
 * Loads a small level from a temporary folder piece by piece and checks the result: a parsed level
 * with its decoded images, or an error and no level. The fixture writes the level file and its
 * images, and a helper steps the load to its end, gathering the piece count, the level and the
 * error. The failure test spoils one file at a time before loading.
 */
#include "content/level_images.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/level_file.h"
#include "platform/render/png.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using ::testing::Pair;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight after. Binary mode keeps PNG bytes from newline translation.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A level whose exercise, two areas and a finishing detail name three images: the detail shows the
// first area's image again.
constexpr const char* kLevelText = R"({
  "format": "pencilbox-level", "version": 1, "id": "test", "exercise": {"image": "exercise.png"},
  "paths": [
    {"isBorder": false, "color": "#FF0000", "points": [[0, 0], [1, 1], [2, 1], [3, 0]],
     "sprite": {"image": "area-1.png"}, "toEnableOnFinish": [{"image": "area-1.png"}]},
    {"isBorder": false, "color": "#00FF00", "points": [[0, 0], [1, 2], [2, 2], [3, 0]],
     "sprite": {"image": "area-2.png"}}
  ]})";

class LevelFileLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("level_load_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run or a previous case left, so a spoiled file can't leak into this
    // load.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteBytes(folder_ / "level.json", kLevelText);
    // The three widths differ, so a width is enough to tell which image was decoded under which
    // name.
    WriteImage("exercise.png", 4, 2);
    WriteImage("area-1.png", 3, 5);
    WriteImage("area-2.png", 7, 1);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void WriteImage(const std::string& name, int width, int height) {
    WriteBytes(folder_ / name, EncodePng(Image::Blank(width, height, ImageFormat::rgba32)));
  }

  // Runs the load to its end, as the asset loader does: its pieces, its asset, its error.
  struct Outcome {
    int pieces = 0;
    std::shared_ptr<const LevelFile> level;
    std::string error;
  };
  Outcome Load() {
    Outcome outcome;
    const auto load = StartLevelFileLoad(folder_ / "level.json");
    // The step that reports the end is counted too. The cap of 100 keeps a load that doesn't end
    // from hanging the test.
    for (bool over = false; !over && outcome.pieces < 100; ++outcome.pieces) over = load->Step(outcome.error);
    outcome.level = load->Take();
    return outcome;
  }

  fs::path folder_;
};

TEST_F(LevelFileLoadTest, ReadsTheFileThenDecodesEachImageOnceInAPieceOfItsOwn) {
  const Outcome outcome = Load();

  EXPECT_EQ(outcome.pieces, 4) << "the file, then its three distinct images";
  EXPECT_EQ(outcome.error, "");
  ASSERT_NE(outcome.level, nullptr);
  EXPECT_EQ(outcome.level->paths.size(), 2u);
  std::vector<std::pair<std::string, int>> widths;
  for (const auto& [name, image] : outcome.level->images) widths.emplace_back(name, image->width);
  EXPECT_THAT(widths,
              UnorderedElementsAre(Pair("exercise.png", 4), Pair("area-1.png", 3), Pair("area-2.png", 7)));
}

TEST_F(LevelFileLoadTest, AFaultEndsTheLoadAtItsPieceNamingTheFile) {
  struct Case {
    std::string what;
    std::function<void()> spoil;
    int pieces;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a broken level file", [&] { WriteBytes(folder_ / "level.json", "{\"format\": "); }, 1,
       "level file " + (folder_ / "level.json").generic_string() + ": not valid JSON"},
      {"an image named but missing", [&] { fs::remove(folder_ / "area-2.png"); }, 1,
       "level file " + (folder_ / "level.json").generic_string() + ": paths[1].sprite.image"},
      // The header is sound, so the file's check passes; its pixels are not.
      {"an image cut after its header",
       [&] {
         const std::string png = EncodePng(Image::Blank(3, 5, ImageFormat::rgba32));
         // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 keeps the size
         // readable and cuts into the next chunk. The load is expected to fail at piece 3: the
         // file, one sound image, then this one.
         WriteBytes(folder_ / "area-1.png", png.substr(0, 40));
       },
       3, "image " + (folder_ / "area-1.png").string() + ": "},
  };
  for (const Case& c : cases) {
    // The framework has already run this once; running it again restores the files the previous
    // case spoiled. The folder path comes out the same, so the error texts built above still
    // match.
    SetUp();
    c.spoil();
    const Outcome outcome = Load();
    EXPECT_EQ(outcome.pieces, c.pieces) << c.what;
    EXPECT_EQ(outcome.level, nullptr) << c.what;
    EXPECT_THAT(outcome.error, StartsWith(c.error)) << c.what;
  }
}

}  // namespace
}  // namespace pb
