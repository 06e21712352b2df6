// Every level the build ships (the classic list and the large pictures, generated into the content
// folder), loaded the way the game loads it: the list parsers, LoadLevelFile, the level builder and
// LevelData.Init. Each level must be playable: paths that can be drawn and areas the colouring grid can
// cover.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/base_path_item.h"
#include "content/level_builder.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "levels/large_levels_configs.h"
#include "levels/level_sequence.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/polygon.h"
#include "platform/preferences_store.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

const fs::path kContent = PB_CONTENT_DIR;
constexpr float kGridStep = 0.4f;  // the colouring grid's spacing, world units
constexpr int kMinimumClassicLevels = 150;
constexpr int kMinimumLargePictures = 12;
constexpr int kMinimumLargeColouringPaths = 15;
constexpr int kLastOpenLevel = 60;

std::string ReadText(const fs::path& file) { return files::ReadWholeFile(file).value_or(""); }

// Width and height from a PNG file's header (the loader has checked that it is a PNG).
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  unsigned char header[24] = {};
  stream.read(reinterpret_cast<char*>(header), sizeof header);
  auto word = [&](int at) {
    return static_cast<int>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                            (std::uint32_t{header[at + 2]} << 8) | header[at + 3]);
  };
  return {word(16), word(20)};
}

// How many cells of the colouring grid (laid from the corner of the sprite's box, 0.4 world units apart
// at the scale the path is played at) lie inside the outline, counted up to `enough`.
int GridCells(const PathRecord& path, const fs::path& folder, float zoom, int enough) {
  const auto [width, height] = PngSize(folder / path.sprite->image);
  const float halfWidth = static_cast<float>(width) / path.sprite->pixelsPerUnit / 2;
  const float halfHeight = static_cast<float>(height) / path.sprite->pixelsPerUnit / 2;
  const Vec2 corner{path.sprite->position.x - halfWidth, path.sprite->position.y - halfHeight};
  const Polygon outline(path.outline);
  const float step = kGridStep / zoom;
  int cells = 0;
  for (float x = corner.x; x < corner.x + 2 * halfWidth; x += step) {
    for (float y = corner.y; y < corner.y + 2 * halfHeight; y += step) {
      if (outline.Contains({x, y}) && ++cells >= enough) return cells;
    }
  }
  return cells;
}

struct LevelFacts {
  int colouringPaths = 0;
};

// Loads one level as the game does and checks that it can be played; returns what the lists check.
LevelFacts CheckLevel(const std::string& key, bool large) {
  SCOPED_TRACE(key);
  LevelFacts facts;
  const fs::path file = kContent / (key + ".json");
  const LevelFileResult loaded = LoadLevelFile(file);
  EXPECT_TRUE(loaded.level.has_value()) << loaded.error;
  if (!loaded.level) return facts;
  const LevelFile& level = *loaded.level;
  EXPECT_EQ("levels/" + std::string(large ? "large/" : "classic/") + level.id, key);
  EXPECT_EQ(level.largeLevel, large);
  for (const Color& colour : level.mainColors) EXPECT_EQ(colour.a, 1) << "main colour";
  for (const Color& colour : level.additionalColors) EXPECT_EQ(colour.a, 1) << "additional colour";

  Engine engine;
  GameObject& root = engine.activeScene().CreateObject(level.id);
  BuildLevel(root, level);
  LevelData* data = root.GetComponent<LevelData>();
  EXPECT_NE(data, nullptr);
  if (!data) return facts;
  data->Init(true, 0, false, 1);
  EXPECT_EQ(data->PathCount(), static_cast<int>(level.paths.size()));
  if (data->PathCount() == 0) return facts;
  EXPECT_TRUE(data->BasePathItems.back()->IsFinalPath);
  EXPECT_EQ(
      std::ranges::count_if(data->BasePathItems, [](const BasePathItem* item) { return item->IsFinalPath; }),
      1);

  for (int i = 0; i < data->PathCount(); ++i) {
    const BasePathItem& item = data->GetPathByIndex(i);
    const PathRecord& path = level.paths[static_cast<std::size_t>(i)];
    SCOPED_TRACE("path " + std::to_string(i) + " " + path.name);
    EXPECT_EQ(item.Color().a, 1);
    EXPECT_TRUE(path.sprite.has_value());
    if (item.IsBorder()) {
      EXPECT_GT(item.PathLength(), 0);
      continue;
    }
    ++facts.colouringPaths;
    EXPECT_GT(item.PathLength(), 0) << "the automatic colouring route";
    EXPECT_GE(path.outline.size(), 3u);
    if (!path.sprite || path.outline.size() < 3) continue;
    const float zoom = large ? item.LevelTransform.LocalScale.x : 1;
    EXPECT_GE(GridCells(path, file.parent_path(), zoom, 2), 2) << "the area grid needs two cells";
  }
  return facts;
}

std::vector<std::string> ClassicKeys() {
  const LevelSequenceResult list =
      ParseLevelSequence(ReadText(kContent / "levels" / "classic.json"), "levels/classic.json");
  EXPECT_TRUE(list.sequence.has_value()) << list.error;
  return list.sequence ? list.sequence->listOfLevels : std::vector<std::string>{};
}

TEST(ShippedLevels, EveryClassicLevelLoadsAndCanBePlayed) {
  const std::vector<std::string> keys = ClassicKeys();
  EXPECT_GE(keys.size(), static_cast<std::size_t>(kMinimumClassicLevels));
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "a level listed twice";
  for (const std::string& key : keys) CheckLevel(key, false);
}

// The first level teaches the game: a line or two and one or two areas.
TEST(ShippedLevels, TheFirstClassicLevelIsAVerySimplePicture) {
  const std::vector<std::string> keys = ClassicKeys();
  ASSERT_FALSE(keys.empty());
  const LevelFileResult first = LoadLevelFile(kContent / (keys.front() + ".json"));
  ASSERT_TRUE(first.level.has_value()) << first.error;
  const auto areas =
      std::ranges::count_if(first.level->paths, [](const PathRecord& p) { return !p.isBorder; });
  const auto lines = static_cast<long>(first.level->paths.size()) - areas;
  EXPECT_TRUE(areas >= 1 && areas <= 2) << areas << " areas";
  EXPECT_TRUE(lines >= 1 && lines <= 2) << lines << " lines";
}

// The list is ordered from simple to rich: the first levels have fewer paths than the last ones.
TEST(ShippedLevels, ClassicLevelsGrowRicherAlongTheList) {
  const std::vector<std::string> keys = ClassicKeys();
  ASSERT_GE(keys.size(), 20u);
  std::vector<std::size_t> pathCounts;
  for (const std::string& key : keys) {
    const LevelFileResult level = LoadLevelFile(kContent / (key + ".json"));
    ASSERT_TRUE(level.level.has_value()) << level.error;
    pathCounts.push_back(level.level->paths.size());
  }
  EXPECT_TRUE(std::ranges::is_sorted(pathCounts)) << "classic levels ordered by their number of paths";
  EXPECT_LT(pathCounts.front() * 4, pathCounts.back());
}

TEST(ShippedLevels, EveryLargePictureLoadsWithItsIconAndIsRich) {
  PreferencesStore preferences;
  ErrorLogCapture log;
  const fs::path listFile = kContent / "levels" / "large.json";
  const LargeLevelsConfigs configs =
      LoadLargeLevelsConfigs(ReadText(listFile), listFile.string(), preferences);
  EXPECT_THAT(log.Lines(), IsEmpty()) << "every entry and icon reads cleanly";
  ASSERT_GE(configs.levels.size(), static_cast<std::size_t>(kMinimumLargePictures));

  std::set<std::string> ids;
  for (const LargeLevelData& record : configs.levels) {
    SCOPED_TRACE(record.ID);
    EXPECT_TRUE(ids.insert(record.ID).second) << "ids are unique";
    EXPECT_EQ(record.Level, "levels/large/" + record.ID);
    EXPECT_TRUE(std::filesystem::is_regular_file(record.DefaultIconFile)) << "a gallery icon";
    EXPECT_GE(CheckLevel(record.Level, true).colouringPaths, kMinimumLargeColouringPaths);
  }
}

// The gallery opens as the classic levels go by: two free pictures from the first level, the others
// spread over the first sixty levels, some of them unlocked by a reward.
TEST(ShippedLevels, LargePicturesOpenOverTheFirstSixtyLevels) {
  PreferencesStore preferences;
  const fs::path listFile = kContent / "levels" / "large.json";
  const LargeLevelsConfigs configs =
      LoadLargeLevelsConfigs(ReadText(listFile), listFile.string(), preferences);
  ASSERT_GE(configs.levels.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(configs.levels[i].OpenLevel, 1) << configs.levels[i].ID;
    EXPECT_FALSE(configs.levels[i].ForReward) << configs.levels[i].ID;
  }
  std::set<int> openLevels;
  int rewarded = 0;
  for (std::size_t i = 0; i < configs.levels.size(); ++i) {
    const LargeLevelData& record = configs.levels[i];
    EXPECT_GE(record.OpenLevel, 1) << record.ID;
    EXPECT_LE(record.OpenLevel, kLastOpenLevel) << record.ID;
    if (i > 0) {
      EXPECT_GE(record.OpenLevel, configs.levels[i - 1].OpenLevel) << "gallery order is opening order";
    }
    openLevels.insert(record.OpenLevel);
    rewarded += record.ForReward ? 1 : 0;
  }
  EXPECT_GE(*openLevels.rbegin(), kLastOpenLevel / 2)
      << "the openings reach well into the first sixty levels";
  EXPECT_GE(openLevels.size(), configs.levels.size() - 1) << "each later picture opens at its own level";
  EXPECT_GE(rewarded, 1);
  EXPECT_LT(rewarded, static_cast<int>(configs.levels.size()) - 2) << "most pictures are free";
}

}  // namespace
}  // namespace pb
