#include "platform/vantor/vantor_stand_in.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "platform/vantor/vantor.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own. The random number in the name keeps parallel runs from
// sharing files in the common temporary directory.
class VantorStandInTest : public ::testing::Test {
 protected:
  VantorStandInTest()
      : _folder(fs::temp_directory_path() / ("pb-vantor-" + std::to_string(std::random_device()()))) {
    fs::create_directories(_folder);
  }
  ~VantorStandInTest() override {
    // The overload with an error code reports a failed removal there instead of throwing, and an
    // exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
  }

  fs::path Write(const std::string& name, const std::string& text) const {
    const fs::path file = _folder / name;
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before anyone reads it. Binary mode keeps line ends as written. An existing file of the same
    // name is replaced, which lets a loop reuse "remote.json".
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  fs::path Folder() const { return _folder; }

  // Every line must parse by itself; a blank or half-written one throws and fails the test. A file
  // that does not exist gives an empty list.
  static std::vector<nlohmann::json> ReadJsonLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

 private:
  fs::path _folder;
};

TEST_F(VantorStandInTest, UnsetFieldsKeepTheZeroRecord) {
  VantorStandIn standIn({});
  const VantorGameConfig& config = standIn.GameConfig();
  EXPECT_EQ(config.gameplay_gameMode, 0);
  EXPECT_EQ(config.gameplay_sequence, "");
  EXPECT_EQ(config.gameplay_levelsSpeed, 0.0f);
  EXPECT_EQ(config.gameplay_largeLevelsPresentationMode, 0);
}

// Traces each field through three layers. `gameplay_gameMode` goes 1, 2, 3, 4, because overrides
// apply in list order. `gameplay_musicState` goes from 1 to 0, which shows that a zero written in
// a file counts as a value and not as absent.
TEST_F(VantorStandInTest, LayersDefaultThenFileThenOverridesInOrder) {
  ErrorLogCapture log;
  VantorStandIn standIn({
      .defaultConfigFile = Write("default.json",
                                 R"({"gameplay_gameMode": 1, "gameplay_sequence": "2 1 0",
                                     "gameplay_levelsSpeed": 1.5, "gameplay_musicState": 1})"),
      .remoteConfigFile = Write("remote.json", R"({"gameplay_gameMode": 2, "gameplay_musicState": 0})"),
      .overrides = {{"gameplay_gameMode", "3"}, {"gameplay_levelsSpeed", "0.25"}, {"gameplay_gameMode", "4"}},
  });
  const VantorGameConfig& config = standIn.GameConfig();
  EXPECT_EQ(config.gameplay_gameMode, 4);         // the last override wins
  EXPECT_EQ(config.gameplay_levelsSpeed, 0.25f);  // an override beats the default
  EXPECT_EQ(config.gameplay_musicState, 0);       // the file beats the default
  EXPECT_EQ(config.gameplay_sequence, "2 1 0");   // absent above, the default stands
  EXPECT_EQ(config.gameplay_lineDrawing, 0);      // absent everywhere: zero
  EXPECT_TRUE(log.Lines().empty());
}

// A broken file is dropped as a whole, but the layers around it still apply. The default keeps the
// game mode at 1, and the override above the broken file still turns `gameplay_mainUIView` from 1
// to 0.
TEST_F(VantorStandInTest, BrokenLayerFileIsLoggedAndSkipped) {
  struct Case {
    const char* name;
    std::string contents;
    const char* logged;
  };
  // The first text holds a complete field before the missing brace, yet its 2 must not be taken.
  // The last two are valid JSON of the wrong shape and get a different message.
  const std::vector<Case> cases = {
      {"not JSON", "{\"gameplay_gameMode\": 2", "not valid JSON"},
      {"empty file", "", "not valid JSON"},
      {"array instead of object", "[{\"gameplay_gameMode\": 2}]", "expected a JSON object"},
      {"plain number", "2", "expected a JSON object"},
  };
  const fs::path defaults = Write("default.json", R"({"gameplay_gameMode": 1, "gameplay_mainUIView": 1})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorLogCapture log;
    VantorStandIn standIn({.defaultConfigFile = defaults,
                           .remoteConfigFile = Write("remote.json", c.contents),
                           .overrides = {{"gameplay_mainUIView", "0"}}});
    EXPECT_EQ(standIn.GameConfig().gameplay_gameMode, 1);
    EXPECT_EQ(standIn.GameConfig().gameplay_mainUIView, 0);
    EXPECT_EQ(log.Count(c.logged), 1);
    EXPECT_TRUE(log.Contains("remote.json"));
  }
}

// A folder exists at its path but cannot be read as a file, so it is told apart from a missing
// one. Either way the log names the path and the default's 1 stands.
TEST_F(VantorStandInTest, MissingOrFolderLayerIsLoggedAndSkipped) {
  fs::create_directories(Folder() / "a-folder.json");
  const fs::path defaults = Write("default.json", R"({"gameplay_gameMode": 1})");
  const std::vector<std::pair<fs::path, const char*>> cases = {
      {Folder() / "missing.json", "not found"},
      {Folder() / "a-folder.json", "unreadable"},
  };
  for (const auto& [file, logged] : cases) {
    SCOPED_TRACE(file.string());
    ErrorLogCapture log;
    VantorStandIn standIn({.defaultConfigFile = defaults, .remoteConfigFile = file});
    EXPECT_EQ(standIn.GameConfig().gameplay_gameMode, 1);
    EXPECT_EQ(log.Count(logged), 1);
    EXPECT_TRUE(log.Contains(file.string()));
  }
}

// The layers do not depend on each other: without a default, the file and the overrides go
// straight onto the zero record, and only the absent default is logged.
TEST_F(VantorStandInTest, MissingDefaultStillTakesTheFileAndOverrides) {
  ErrorLogCapture log;
  VantorStandIn standIn({.defaultConfigFile = Folder() / "no-default.json",
                         .remoteConfigFile = Write("remote.json", R"({"gameplay_gameMode": 2})"),
                         .overrides = {{"gameplay_sequence", "1 2"}}});
  EXPECT_EQ(standIn.GameConfig().gameplay_gameMode, 2);
  EXPECT_EQ(standIn.GameConfig().gameplay_sequence, "1 2");
  EXPECT_EQ(log.Count("not found"), 1);
}

// Fields are judged one by one. The default gives most of the bad ones a nonzero value first, so a
// kept value can be told from one reset to zero. 4294967296 is two to the power of 32 and would
// become 0 if cut to 32 bits, 1e300 is beyond the range of a float, and null is an error here, not
// a way to leave a field out. The lowest int, -2147483648, is accepted.
TEST_F(VantorStandInTest, BadFieldsAreLoggedAndTheRestOfTheLayerStands) {
  ErrorLogCapture log;
  VantorStandIn standIn({
      .defaultConfigFile = Write("default.json", R"({"gameplay_gameMode": 1, "gameplay_levelsSpeed": 2.0,
          "gameplay_sequence": "0 1", "gameplay_musicState": 1, "gameplay_dragSensitive": 1.5,
          "gameplay_pencilsGallery": 1, "gameplay_mainUIView": 1})"),
      .remoteConfigFile = Write("remote.json", R"({
          "gameplay_gameMode": 2.5,
          "gameplay_levelsSpeed": "fast",
          "gameplay_sequence": 5,
          "gameplay_musicState": 4294967296,
          "gameplay_dragSensitive": 1e300,
          "gameplay_pencilsGallery": true,
          "gameplay_mainUIView": null,
          "gameplay_noSuchKey": 1,
          "gameplay_lineDrawing": 1,
          "gameplay_audioConfigIndex": -2147483648,
          "gameplay_dragSensitive_": 1,
          "gameplay_largeLevelsGallery": 18446744073709551615
      })"),
  });
  const VantorGameConfig& config = standIn.GameConfig();
  EXPECT_EQ(config.gameplay_gameMode, 1);
  EXPECT_EQ(config.gameplay_levelsSpeed, 2.0f);
  EXPECT_EQ(config.gameplay_sequence, "0 1");
  EXPECT_EQ(config.gameplay_musicState, 1);
  EXPECT_EQ(config.gameplay_dragSensitive, 1.5f);
  EXPECT_EQ(config.gameplay_pencilsGallery, 1);
  EXPECT_EQ(config.gameplay_mainUIView, 1);
  // No default sets this field, so zero means untouched. The number in the file is the largest
  // unsigned 64-bit value, which a careless conversion would turn into -1.
  EXPECT_EQ(config.gameplay_largeLevelsGallery, 0);
  EXPECT_EQ(config.gameplay_lineDrawing, 1);
  EXPECT_EQ(config.gameplay_audioConfigIndex, -2147483648);
  // `gameplay_dragSensitive` is also the beginning of the unknown key `gameplay_dragSensitive_`.
  // The closing quote in the search text keeps the message about the longer key from being counted
  // for the shorter one.
  for (const char* key :
       {"gameplay_gameMode", "gameplay_levelsSpeed", "gameplay_sequence", "gameplay_musicState",
        "gameplay_dragSensitive\"", "gameplay_pencilsGallery", "gameplay_mainUIView", "gameplay_noSuchKey",
        "gameplay_dragSensitive_", "gameplay_largeLevelsGallery"}) {
    EXPECT_EQ(log.Count(key), 1) << key;
  }
  // The file has twelve fields, of which `gameplay_lineDrawing` and `gameplay_audioConfigIndex`
  // are good. The other ten give one line each.
  EXPECT_EQ(log.Lines().size(), 10u);
}

// What counts is how a number is written, not its value: the parser types 3.0 as floating point,
// so an int field refuses it although it is whole. The other way round, a float field takes the
// integer 2.
TEST_F(VantorStandInTest, FloatFieldsTakeAnyNumberIntFieldsOnlyIntegers) {
  VantorStandIn standIn({.defaultConfigFile = Write(
                             "default.json", R"({"gameplay_levelsSpeed": 2, "gameplay_dragSensitive": -1.25,
                                                    "gameplay_gameMode": -3, "gameplay_finalWindowMode": 3.0})")});
  EXPECT_EQ(standIn.GameConfig().gameplay_levelsSpeed, 2.0f);
  EXPECT_EQ(standIn.GameConfig().gameplay_dragSensitive, -1.25f);
  EXPECT_EQ(standIn.GameConfig().gameplay_gameMode, -3);
  EXPECT_EQ(standIn.GameConfig().gameplay_finalWindowMode, 0);  // 3.0 is written as a float
}

// A bad override does not undo an earlier good one for the same key: after "2" and then "two" the
// game mode stays 2. The log quotes key and value as they were given.
TEST_F(VantorStandInTest, BadOverrideIsLoggedAndSkippedOthersApply) {
  ErrorLogCapture log;
  VantorStandIn standIn({.overrides = {{"gameplay_gameMode", "2"},
                                       {"gameplay_gameMode", "two"},
                                       {"gameplay_unknown", "1"},
                                       {"gameplay_levelsSpeed", "1.5"}}});
  EXPECT_EQ(standIn.GameConfig().gameplay_gameMode, 2);
  EXPECT_EQ(standIn.GameConfig().gameplay_levelsSpeed, 1.5f);
  EXPECT_EQ(log.Count("gameplay_gameMode=two"), 1);
  EXPECT_EQ(log.Count("gameplay_unknown=1"), 1);
  EXPECT_EQ(log.Lines().size(), 2u);
}

// An empty result means accepted; anything else is the reason for refusal. Both ends of the 32-bit
// int range are included. A string field takes any of these texts, even an empty one or "nan",
// which a float field refuses.
TEST(CheckGameConfigOverride, AcceptsValuesOfTheFieldsType) {
  const std::vector<std::pair<const char*, const char*>> valid = {
      {"gameplay_gameMode", "3"},
      {"gameplay_gameMode", "-1"},
      {"gameplay_gameMode", "0"},
      {"gameplay_blockWhenNoInternet", "2147483647"},
      {"gameplay_audioConfigIndex", "-2147483648"},
      {"gameplay_levelsSpeed", "1.5"},
      {"gameplay_levelsSpeed", "-2"},
      {"gameplay_levelsSpeed", "1e3"},
      {"gameplay_dragSensitive", ".5"},
      {"gameplay_sequence", "3 0,7 x 99"},
      {"gameplay_sequence", ""},
      {"gameplay_sequence", "nan"},
  };
  for (const auto& [key, value] : valid) {
    EXPECT_EQ(CheckGameConfigOverride(key, value), "") << key << "=" << value;
  }
}

// The whole text has to be the number: spaces, a plus sign, a hexadecimal prefix or trailing
// letters are refused instead of being skipped or cut off. 2147483648 is one above the largest
// int, and 1e999 is too large for a float.
TEST(CheckGameConfigOverride, RefusesABadValueNamingKeyAndValue) {
  const std::vector<std::pair<const char*, const char*>> invalid = {
      {"gameplay_gameMode", "2147483648"},   {"gameplay_gameMode", "-2147483649"},
      {"gameplay_gameMode", "2.5"},          {"gameplay_gameMode", " 3"},
      {"gameplay_gameMode", "3 "},           {"gameplay_gameMode", "3x"},
      {"gameplay_gameMode", "0x10"},         {"gameplay_gameMode", "+3"},
      {"gameplay_levelsSpeed", "nan"},       {"gameplay_levelsSpeed", "inf"},
      {"gameplay_levelsSpeed", "-infinity"}, {"gameplay_levelsSpeed", "1.5x"},
      {"gameplay_levelsSpeed", "1,5"},       {"gameplay_levelsSpeed", "1e999"},
  };
  for (const auto& [key, value] : invalid) {
    SCOPED_TRACE(std::string(key) + "=" + value);
    const std::string reason = CheckGameConfigOverride(key, value);
    EXPECT_NE(reason.find(key), std::string::npos) << reason;
    // The value stands in quotes, so a stray space as in "3 " can be seen in the message.
    EXPECT_NE(reason.find(std::string("'") + value + "'"), std::string::npos) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos);
  }
  EXPECT_NE(CheckGameConfigOverride("gameplay_gameMode", ""), "");
  EXPECT_NE(CheckGameConfigOverride("gameplay_levelsSpeed", ""), "");
}

// Keys are matched exactly, so different capitals, a trailing space or an empty key are all
// unknown. The value "1" would suit an int field, which leaves the key as the reason for refusal.
TEST(CheckGameConfigOverride, RefusesAnUnknownKeyNamingIt) {
  for (const char* key : {"gameplay_nothing", "GAMEPLAY_GAMEMODE", "gameplay_gameMode ", ""}) {
    SCOPED_TRACE(key);
    const std::string reason = CheckGameConfigOverride(key, "1");
    EXPECT_NE(reason.find(std::string("unknown key '") + key + "'"), std::string::npos) << reason;
  }
}

// The countdown starts at `Init`. The two updates before it would already be enough for the cases
// of 0 and 1 if they counted.
TEST_F(VantorStandInTest, InitialisedOnlyAfterInitAndTheGivenNumberOfUpdates) {
  for (const int frames : {0, 1, 3}) {
    SCOPED_TRACE(frames);
    VantorStandIn standIn({.framesUntilInitialized = frames});
    standIn.Update();
    standIn.Update();
    EXPECT_FALSE(standIn.IsInitialized()) << "updates before init do not count";
    EXPECT_EQ(standIn.InitConfig(), nullptr);

    int updatedCalls = 0;
    VantorConfig config;
    config.appKey = "test-key";
    config.remoteConfigUpdated = [&] { ++updatedCalls; };
    standIn.Init(config);
    // With three frames, the checks run before each of the three updates, and only the last one
    // completes initialisation. With zero frames the loop is skipped, so `Init` alone must
    // complete it and call back.
    for (int update = 0; update < frames; ++update) {
      EXPECT_FALSE(standIn.IsInitialized());
      EXPECT_EQ(updatedCalls, 0);
      standIn.Update();
    }
    EXPECT_TRUE(standIn.IsInitialized());
    // One update more than needed, to show that the callback does not come again.
    standIn.Update();
    EXPECT_TRUE(standIn.IsInitialized());
    EXPECT_EQ(updatedCalls, 1);
    ASSERT_NE(standIn.InitConfig(), nullptr);
    EXPECT_EQ(standIn.InitConfig()->appKey, "test-key");
  }
}

TEST_F(VantorStandInTest, AnalyticsEventsAreAppendedAsJsonLines) {
  const fs::path file = Folder() / "not-yet" / "created" / "analytics.jsonl";
  const std::vector<nlohmann::json> expected = {
      {{"event", "level_started"}, {"level", 5}},
      {{"event", "level_completed"}, {"level", 5}, {"score", 0}},
      {{"event", "level_started"}, {"level", 6}},
  };
  {
    VantorStandIn first({.analyticsFile = file});
    first.TrackLevelStarted(5);
    EXPECT_EQ(ReadJsonLines(file).size(), 1u) << "written at once, not at exit";
    first.TrackLevelCompleted(5, 0);
    EXPECT_EQ(first.AnalyticsEvents(), (std::vector<nlohmann::json>{expected[0], expected[1]}));
  }
  VantorStandIn second({.analyticsFile = file});
  second.TrackLevelStarted(6);
  EXPECT_EQ(ReadJsonLines(file), expected) << "a later run appends";
  EXPECT_EQ(second.AnalyticsEvents().size(), 1u);
}

// A regular file stands where the path needs a folder, so the analytics file can be neither
// created nor opened. Three events give a single log entry, and all three stay in memory.
TEST_F(VantorStandInTest, AnalyticsWriteFailureIsLoggedOnceAndEventsKept) {
  const fs::path blocker = Write("blocker", "a file where a folder should be");
  ErrorLogCapture log;
  VantorStandIn standIn({.analyticsFile = blocker / "analytics.jsonl"});
  standIn.TrackLevelStarted(1);
  standIn.TrackLevelCompleted(1, 0);
  standIn.TrackLevelStarted(2);
  EXPECT_EQ(log.Count("Analytics"), 1);
  EXPECT_EQ(standIn.AnalyticsEvents().size(), 3u);
}

// Uninstalls on every way out of a test, so no later test sees a destroyed stand-in.
struct ScopedInstall {
  explicit ScopedInstall(VantorStandIn* standIn) { Vantor::Install(standIn); }
  ~ScopedInstall() { Vantor::Install(nullptr); }
  ScopedInstall(const ScopedInstall&) = delete;
  ScopedInstall& operator=(const ScopedInstall&) = delete;
};

// The configuration can be read even with nothing installed, and the tracking calls have only to
// return.
TEST(Vantor, WithoutStandInGivesTheZeroRecordAndIgnoresEvents) {
  Vantor::Install(nullptr);
  EXPECT_FALSE(Vantor::isInitialized());
  EXPECT_EQ(Vantor::gameConfig().gameplay_gameMode, 0);
  EXPECT_EQ(Vantor::gameConfig().gameplay_sequence, "");
  Vantor::trackLevelStarted(1);
  Vantor::trackLevelCompleted(1, 0);
}

TEST(Vantor, ForwardsToTheInstalledStandInUntilUninstalled) {
  VantorStandIn standIn({.overrides = {{"gameplay_gameMode", "3"}}, .framesUntilInitialized = 1});
  // The optional allows uninstalling in the middle of the test with `reset`, and still uninstalls
  // if the test ends before that point.
  std::optional<ScopedInstall> installed(&standIn);
  EXPECT_EQ(Vantor::gameConfig().gameplay_gameMode, 3);
  VantorConfig config;
  config.appKey = "forwarded";
  Vantor::init(config);
  // One update is required, so Vantor must report false between `init` and that update, then true.
  EXPECT_FALSE(Vantor::isInitialized());
  standIn.Update();
  EXPECT_TRUE(Vantor::isInitialized());
  Vantor::trackLevelStarted(7);
  Vantor::trackLevelCompleted(7, 0);
  EXPECT_EQ(standIn.AnalyticsEvents().size(), 2u);
  EXPECT_EQ(standIn.InitConfig()->appKey, "forwarded");

  installed.reset();
  EXPECT_FALSE(Vantor::isInitialized());
  EXPECT_EQ(Vantor::gameConfig().gameplay_gameMode, 0);
}

// The region is dropped from "ru-RU" to find "ru", and a key the table lacks comes back as itself.
// Values fill the numbered places wherever they stand: the Russian greeting uses {1} twice and
// puts {2} between them.
TEST_F(VantorStandInTest, LocalisedStringsComeFromTheTableInTheDeviceLanguage) {
  const fs::path table = Write("strings.json", R"({"format": "pencilbox-strings", "version": 1,
      "languages": ["en", "ru"],
      "strings": {"next": {"en": "Next", "ru": "Дальше"},
                  "greeting": {"en": "Hi {1}, level {2}", "ru": "Привет, {1}: {2} {1}"}}})");
  struct Case {
    std::string language;
    std::string key;
    std::vector<std::optional<std::string>> values;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"ru-RU", "next", {}, "Дальше"},
      {"en", "next", {}, "Next"},
      {"sv", "next", {}, "Next"},  // a language the table lacks reads English
      {"ru", "missing", {}, "missing"},
      {"en", "greeting", {"Ann", "3"}, "Hi Ann, level 3"},
      {"ru", "greeting", {"Ann", "3"}, "Привет, Ann: 3 Ann"},
      // The first absent value ends the list: later ones are not used.
      {"en", "greeting", {"Ann", std::nullopt}, "Hi Ann, level {2}"},
      {"en", "greeting", {}, "Hi {1}, level {2}"},
  };
  for (const Case& test : cases) {
    VantorStandIn standIn({.stringsFile = table, .language = test.language});
    ScopedInstall installed(&standIn);
    std::vector<std::optional<std::string>> values = test.values;
    // Pads the list with absent values, because the call below passes all five arguments whatever
    // the case supplies.
    values.resize(5);
    EXPECT_EQ(Vantor::getLocalizedString(test.key, values[0], values[1], values[2], values[3], values[4]),
              test.expected)
        << test.language << " " << test.key;
  }
}

// A missing string table is no reason to stop: the key is shown in place of the text, and one log
// entry names the file.
TEST_F(VantorStandInTest, UnreadableStringTableIsLoggedAndKeysAreShown) {
  const ErrorLogCapture errors;
  VantorStandIn standIn({.stringsFile = Folder() / "no-such.json", .language = "de"});
  ScopedInstall installed(&standIn);
  EXPECT_EQ(Vantor::getLocalizedString("next"), "next");
  EXPECT_EQ(errors.Count("no-such.json"), 1);
}

TEST(Vantor, LocalisedStringWithoutStandInIsTheKey) {
  Vantor::Install(nullptr);
  EXPECT_EQ(Vantor::getLocalizedString("undo"), "undo");
}

}  // namespace
}  // namespace pb
