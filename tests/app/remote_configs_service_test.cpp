#include "app/remote_configs_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// The ends of the 32-bit range stand for codes far outside an enum; a bare cast or an unchecked
// table lookup would show up here.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Serves the service a record read from a small JSON file, through the SDK facade as in the game.
class RemoteConfigsServiceTest : public ::testing::Test {
 protected:
  // The random number in the folder name keeps test processes that run at the same time from
  // overwriting each other's remote.json.
  RemoteConfigsServiceTest()
      : _folder(fs::temp_directory_path() / ("pb-remote-config-" + std::to_string(std::random_device()()))) {
    fs::create_directories(_folder);
  }
  // The facade is emptied in the body because _standIn is destroyed only after the body ends, and
  // the facade was given a bare pointer to it. The error_code overload of remove_all reports a
  // failure instead of throwing, which matters in a destructor.
  ~RemoteConfigsServiceTest() override {
    Vantor::Install(nullptr);
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
  }

  void UseRecord(const std::string& json) {
    const fs::path file = _folder / "remote.json";
    std::ofstream(file, std::ios::binary) << json;
    UseStandIn({.remoteConfigFile = file});
  }

  void UseStandIn(VantorStandInSettings settings) {
    Vantor::Install(nullptr);
    _standIn = std::make_unique<VantorStandIn>(std::move(settings));
    Vantor::Install(_standIn.get());
  }

  // Builds a record with one field. The value goes in as raw JSON, so a number works as it is,
  // while a string would have to bring its own quotes: Field("a", "1") gives {"a": 1}.
  static std::string Field(const std::string& key, const std::string& value) {
    return "{\"" + key + "\": " + value + "}";
  }

  RemoteConfigsService service;

 private:
  fs::path _folder;
  std::unique_ptr<VantorStandIn> _standIn;
};

TEST_F(RemoteConfigsServiceTest, EmptyRecordGivesTheFallbacks) {
  // Shared by two situations that must look alike to the game: no SDK at all, and an SDK whose
  // record has no fields.
  const auto expectFallbacks = [&] {
    EXPECT_EQ(service.GameMode(), GameMode::classic);
    EXPECT_EQ(service.FinalWindowMode(), FinalWindowMode::classic);
    EXPECT_EQ(service.MainUIView(), MainUIView::classic);
    EXPECT_EQ(service.LargeLevelsPresentationMode(), LargeLevelsPresentationMode::none);
    EXPECT_FALSE(service.IsBorderInclude());
    EXPECT_FALSE(service.MusicState());
    EXPECT_FALSE(service.ColoringAutoModeForReward());
    EXPECT_FALSE(service.BlockWhenNoInternet());
    EXPECT_FALSE(service.PencilsGalleryEnabled());
    EXPECT_FALSE(service.LargeLevelsGalleryEnabled());
    EXPECT_EQ(service.DragSensitive(), 1.0f);
    EXPECT_EQ(service.AudioConfigIndexIndex(), 0);
    EXPECT_EQ(service.LevelsSpeed(), 0.0f);
    EXPECT_EQ(service.LevelSequenceStringIndices(), "");
  };
  {
    SCOPED_TRACE("no SDK stand-in installed");
    expectFallbacks();
  }
  {
    SCOPED_TRACE("an empty configuration");
    UseRecord("{}");
    expectFallbacks();
  }
}

// Codes 1 to 4 map to their members; 0 and whatever lies outside, such as 5 or -1, end at classic.
TEST_F(RemoteConfigsServiceTest, GameModeAcceptsOnlyItsNonZeroMembers) {
  const std::vector<std::pair<std::int32_t, GameMode>> cases = {
      {0, GameMode::classic},
      {1, GameMode::free},
      {2, GameMode::wrongLine},
      {3, GameMode::freePlusAuto},
      {4, GameMode::classicLinePlusFree},
      {5, GameMode::classic},
      {-1, GameMode::classic},
      {kIntMax, GameMode::classic},
      {kIntMin, GameMode::classic},
  };
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    UseRecord(Field("gameplay_gameMode", std::to_string(code)));
    EXPECT_EQ(service.GameMode(), expected);
  }
}

// The same rule with a shorter range: 3 is the last accepted code, and 4 falls back to classic.
TEST_F(RemoteConfigsServiceTest, FinalWindowModeAcceptsOnlyItsNonZeroMembers) {
  const std::vector<std::pair<std::int32_t, FinalWindowMode>> cases = {
      {0, FinalWindowMode::classic},        {1, FinalWindowMode::match},
      {2, FinalWindowMode::pencilProgress}, {3, FinalWindowMode::matchPlusPencilProgress},
      {4, FinalWindowMode::classic},        {-1, FinalWindowMode::classic},
  };
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    UseRecord(Field("gameplay_finalWindowMode", std::to_string(code)));
    EXPECT_EQ(service.FinalWindowMode(), expected);
  }
}

TEST_F(RemoteConfigsServiceTest, MainUIViewIsBigIconsOnlyForOne) {
  const std::vector<std::pair<std::int32_t, MainUIView>> cases = {{0, MainUIView::classic},
                                                                  {1, MainUIView::bigIcons},
                                                                  {2, MainUIView::classic},
                                                                  {-1, MainUIView::classic}};
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    UseRecord(Field("gameplay_mainUIView", std::to_string(code)));
    EXPECT_EQ(service.MainUIView(), expected);
  }
}

// This conversion differs from the other enums: an unknown code does not fall back to the zero
// member. Only 0 gives none and 1 gives onlyFirst, so 3, -1 and the smallest integer all give
// everyNewLevel.
TEST_F(RemoteConfigsServiceTest, LargeLevelsPresentationModeMapsEveryOtherCodeToEveryNewLevel) {
  const std::vector<std::pair<std::int32_t, LargeLevelsPresentationMode>> cases = {
      {0, LargeLevelsPresentationMode::none},           {1, LargeLevelsPresentationMode::onlyFirst},
      {2, LargeLevelsPresentationMode::everyNewLevel},  {3, LargeLevelsPresentationMode::everyNewLevel},
      {-1, LargeLevelsPresentationMode::everyNewLevel}, {kIntMin, LargeLevelsPresentationMode::everyNewLevel},
  };
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    UseRecord(Field("gameplay_largeLevelsPresentationMode", std::to_string(code)));
    EXPECT_EQ(service.LargeLevelsPresentationMode(), expected);
  }
}

// Both limits are exclusive: 0.99 and 2.1 themselves give 1.0, while 0.995 and 2.09 are kept. A
// value outside is replaced by 1.0, not clamped to the nearer limit, so 2.5 gives 1.0 and not 2.1.
TEST_F(RemoteConfigsServiceTest, DragSensitiveKeepsOnlyValuesStrictlyInsideTheBounds) {
  const std::vector<std::pair<const char*, float>> cases = {
      {"0.99", 1.0f}, {"0.995", 0.995f}, {"1.5", 1.5f},  {"2.09", 2.09f}, {"2.1", 1.0f},
      {"2.5", 1.0f},  {"0", 1.0f},       {"-1.5", 1.0f}, {"1", 1.0f},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    UseRecord(Field("gameplay_dragSensitive", value));
    EXPECT_EQ(service.DragSensitive(), expected);
  }
}

TEST_F(RemoteConfigsServiceTest, BooleansAreTrueForAnyNonZeroInteger) {
  // Pairs each key with a pointer to its accessor, so a key wired to the wrong accessor fails
  // under its own name. The keys do not always resemble the method names: gameplay_lineDrawing
  // feeds IsBorderInclude.
  const std::vector<std::pair<const char*, bool (RemoteConfigsService::*)() const>> accessors = {
      {"gameplay_lineDrawing", &RemoteConfigsService::IsBorderInclude},
      {"gameplay_musicState", &RemoteConfigsService::MusicState},
      {"gameplay_autoColoringModeForReward", &RemoteConfigsService::ColoringAutoModeForReward},
      {"gameplay_blockWhenNoInternet", &RemoteConfigsService::BlockWhenNoInternet},
      {"gameplay_pencilsGallery", &RemoteConfigsService::PencilsGalleryEnabled},
      {"gameplay_largeLevelsGallery", &RemoteConfigsService::LargeLevelsGalleryEnabled},
  };
  const std::vector<std::pair<std::int32_t, bool>> codes = {{0, false}, {1, true}, {2, true}, {-1, true}};
  for (const auto& [key, accessor] : accessors) {
    for (const auto& [code, expected] : codes) {
      SCOPED_TRACE(std::string(key) + " = " + std::to_string(code));
      UseRecord(Field(key, std::to_string(code)));
      // The parentheses are required, because a call binds tighter than the member pointer
      // operator.
      EXPECT_EQ((service.*accessor)(), expected);
    }
  }
}

TEST_F(RemoteConfigsServiceTest, UnconvertedFieldsPassThroughUnchanged) {
  // These speeds are exact both in binary and as short decimals, so the trip through text loses
  // nothing and an exact comparison is right. Negative and large values show that no range is
  // applied.
  for (const float speed : {0.0f, 3.5f, -1.0f, 1000.0f}) {
    UseRecord(Field("gameplay_levelsSpeed", std::to_string(speed)));
    EXPECT_EQ(service.LevelsSpeed(), speed);
  }
  for (const std::int32_t index : {0, 1, 7, -3}) {
    UseRecord(Field("gameplay_audioConfigIndex", std::to_string(index)));
    EXPECT_EQ(service.AudioConfigIndexIndex(), index);
  }
  // The sequence comes back as raw text, neither trimmed nor parsed: blanks, commas and the letter
  // x survive. It is supplied as an override, so no JSON quoting is involved.
  for (const char* sequence : {"", "   ", "3 0,7 x 99", "0 1 2"}) {
    UseStandIn({.overrides = {{"gameplay_sequence", sequence}}});
    EXPECT_EQ(service.LevelSequenceStringIndices(), sequence);
  }
}

TEST_F(RemoteConfigsServiceTest, EachReadSeesTheRecordAsItIsThen) {
  UseRecord(R"({"gameplay_gameMode": 1, "gameplay_lineDrawing": 1})");
  EXPECT_EQ(service.GameMode(), GameMode::free);
  EXPECT_TRUE(service.IsBorderInclude());
  // The second record leaves out gameplay_lineDrawing, so a value remembered from the first record
  // would show as true below.
  UseRecord(R"({"gameplay_gameMode": 2})");
  EXPECT_EQ(service.GameMode(), GameMode::wrongLine);
  EXPECT_FALSE(service.IsBorderInclude());
  Vantor::Install(nullptr);
  EXPECT_EQ(service.GameMode(), GameMode::classic);
}

TEST_F(RemoteConfigsServiceTest, ShippedDefaultLoadsCleanlyAndGivesThePolishedGame) {
  ErrorLogCapture log;
  UseStandIn({.defaultConfigFile = fs::path(PB_SOURCE_DIR) / "data" / "remote_config_default.json"});
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(service.GameMode(), GameMode::classic);
  EXPECT_EQ(service.FinalWindowMode(), FinalWindowMode::classic);
  EXPECT_EQ(service.MainUIView(), MainUIView::classic);
  // Here the shipped file departs from the fallbacks, as it does with the level speed (1 instead
  // of 0) and five of the six booleans. Those checks would fail if the file were silently not
  // read.
  EXPECT_EQ(service.LargeLevelsPresentationMode(), LargeLevelsPresentationMode::onlyFirst);
  EXPECT_EQ(service.LevelSequenceStringIndices(), "");
  EXPECT_EQ(service.LevelsSpeed(), 1.0f);
  EXPECT_EQ(service.DragSensitive(), 1.0f);
  EXPECT_EQ(service.AudioConfigIndexIndex(), 0);
  EXPECT_TRUE(service.IsBorderInclude());
  EXPECT_TRUE(service.MusicState());
  EXPECT_TRUE(service.ColoringAutoModeForReward());
  EXPECT_TRUE(service.PencilsGalleryEnabled());
  EXPECT_TRUE(service.LargeLevelsGalleryEnabled());
  EXPECT_FALSE(service.BlockWhenNoInternet());
}

}  // namespace
}  // namespace pb
