/*
 * Checks how large pictures are read from their list, how each record keeps its progress and how
 * the service finds a record by ID. The list tests pass JSON text to the loader, which returns the
 * usable records and reports problems to the error log, so a capture is set up before each load.
 * Records work directly on the preferences store they were given, which therefore has to outlive
 * them. The lookup tests fill the list that the service refers to and then compare the index, the
 * record and the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "levels/large_level_data.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/preferences_store.h"
#include "platform/render/png.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Puts a valid header around the entries, so a failure comes from the entries alone. The text goes
// in unchanged, and the caller supplies the commas between entries.
std::string ListText(const std::string& levels) {
  return R"({"format": "pencilbox-large-list", "version": 1, "levels": [)" + levels + "]}";
}

// Stands in front of each broken entry, which puts the broken one at index 1.
constexpr const char* kGoodEntry = R"({"ID": "cat", "level": "levels/large/cat", "openLevel": 3})";

// --- the list file ---

TEST(LargeLevelsConfigsTest, ReadsEveryRecordInListOrder) {
  // Declared before the list because the records go on using the store after the load.
  PreferencesStore preferences;
  ErrorLogCapture log;
  const LargeLevelsConfigs configs = LoadLargeLevelsConfigs(
      ListText(R"({"ID": "cat", "level": "levels/large/cat", "openLevel": 0, "forReward": true},
                  {"ID": "dog", "level": "levels/large/dog", "openLevel": 12, "forReward": false},
                  {"ID": "owl", "level": "levels/large/owl", "openLevel": 30})"),
      "large.json", preferences);

  // Fatal on a wrong count, as the lines below index the list.
  ASSERT_EQ(configs.levels.size(), 3u);
  const LargeLevelData& cat = configs.levels[0];
  const LargeLevelData& dog = configs.levels[1];
  const LargeLevelData& owl = configs.levels[2];
  EXPECT_EQ(cat.ID, "cat");
  EXPECT_EQ(cat.Level, "levels/large/cat");
  // Zero is the lowest opening level the loader takes; -1 is among the broken entries below.
  EXPECT_EQ(cat.OpenLevel, 0);
  EXPECT_TRUE(cat.ForReward);
  EXPECT_EQ(dog.ID, "dog");
  EXPECT_EQ(dog.OpenLevel, 12);
  EXPECT_FALSE(dog.ForReward);
  EXPECT_EQ(owl.Level, "levels/large/owl");
  EXPECT_FALSE(owl.ForReward);  // absent: free
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_EQ(configs.GetLevelByIndex(0), std::nullopt);  // large pictures load by identifier only
}

TEST(LargeLevelsConfigsTest, ABrokenEntryIsLoggedAndSkippedAndTheOthersStay) {
  // Each entry breaks one rule: it must be an object, ID and level must be non-empty strings,
  // openLevel must be a whole number from 0 up that fits an int, and forReward, if given, must be
  // a real boolean. 3000000000 is refused because it exceeds 2147483647, the largest 32-bit int.
  const char* brokenEntries[] = {
      "7",
      R"("cat")",
      "null",
      R"({"level": "levels/large/x", "openLevel": 1})",
      R"({"ID": "", "level": "levels/large/x", "openLevel": 1})",
      R"({"ID": 5, "level": "levels/large/x", "openLevel": 1})",
      R"({"ID": "x", "openLevel": 1})",
      R"({"ID": "x", "level": "", "openLevel": 1})",
      R"({"ID": "x", "level": "levels/large/x"})",
      R"({"ID": "x", "level": "levels/large/x", "openLevel": 1.5})",
      R"({"ID": "x", "level": "levels/large/x", "openLevel": "3"})",
      R"({"ID": "x", "level": "levels/large/x", "openLevel": -1})",
      R"({"ID": "x", "level": "levels/large/x", "openLevel": 3000000000})",
      R"({"ID": "x", "level": "levels/large/x", "openLevel": 1, "forReward": "yes"})",
      R"({"ID": "x", "level": "levels/large/x", "openLevel": 1, "forReward": 1})",
  };
  for (const char* broken : brokenEntries) {
    SCOPED_TRACE(broken);
    PreferencesStore preferences;
    // A new capture for each entry, so the count of one line belongs to this entry alone.
    ErrorLogCapture log;
    const LargeLevelsConfigs configs =
        LoadLargeLevelsConfigs(ListText(std::string(kGoodEntry) + ", " + broken + ", " +
                                        R"({"ID": "dog", "level": "levels/large/dog", "openLevel": 4})"),
                               "large.json", preferences);

    ASSERT_EQ(configs.levels.size(), 2u);
    EXPECT_EQ(configs.levels[0].ID, "cat");
    EXPECT_EQ(configs.levels[1].ID, "dog");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines().front(), HasSubstr("large.json"));
    EXPECT_THAT(log.Lines().front(), HasSubstr("levels[1]"));
  }
}

// A fault in the frame around the entries costs the whole list, unlike a fault in one entry. The
// format name has to match, the version has to be the number 1 and not a string, and levels has to
// be an array.
TEST(LargeLevelsConfigsTest, ABrokenFileGivesAnEmptyListAndOneLine) {
  const std::string brokenFiles[] = {
      "not json",
      "",
      "[]",
      R"({"format": "pencilbox-level-list", "version": 1, "levels": [])",
      R"({"version": 1, "levels": [])",
      R"({"format": "pencilbox-large-list", "version": 2, "levels": [])",
      R"({"format": "pencilbox-large-list", "version": "1", "levels": [])",
      R"({"format": "pencilbox-large-list", "version": 1})",
      R"({"format": "pencilbox-large-list", "version": 1, "levels": {"ID": "cat"}})",
  };
  for (const std::string& broken : brokenFiles) {
    SCOPED_TRACE(broken);
    PreferencesStore preferences;
    ErrorLogCapture log;
    EXPECT_THAT(LoadLargeLevelsConfigs(broken, "large.json", preferences).levels, IsEmpty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines().front(), HasSubstr("large.json"));
  }
}

// The gallery icon is a PNG named relative to the list file's folder, read when first shown. A bad name
// leaves the record without an icon, with one line in the log naming the entry.
TEST(LargeLevelsConfigsTest, NamesEachIconBesideTheListAndLogsABadNameWithoutDroppingTheRecord) {
  // The folder need not exist, because loading the list only builds the icon's path and does not
  // open the file.
  const std::filesystem::path folder = "/content/levels";
  struct Case {
    const char* name;
    const char* icon;  // the entry's "icon" value as JSON text; nullptr: no icon field
    const char* file;  // the icon file under `folder`; nullptr: none
    bool logged;
  };
  // A missing icon field is allowed and stays silent, while a field that is present but unusable
  // is logged. "large/../outside.png" would resolve to /content/levels/outside.png, still beside
  // the list, yet it is refused for its "..". An absolute name has to be refused too, since
  // joining it to the folder would drop the folder.
  const Case cases[] = {
      {"Beside", R"("large/cat-icon.png")", "large/cat-icon.png", false},
      {"NoIconField", nullptr, nullptr, false},
      {"NotAString", "7", nullptr, true},
      {"Absolute", R"("/tmp/cat-icon.png")", nullptr, true},
      {"UpAndOut", R"("large/../outside.png")", nullptr, true},
      {"NotPngName", R"("large/cat-icon.jpg")", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferencesStore preferences;
    ErrorLogCapture log;
    // Carries its own leading comma because it is added after openLevel; for a null icon nothing
    // is added and the entry stays valid JSON.
    const std::string iconField = c.icon ? std::string(R"(, "icon": )") + c.icon : std::string();
    const LargeLevelsConfigs configs = LoadLargeLevelsConfigs(
        ListText(R"({"ID": "cat", "level": "levels/large/cat", "openLevel": 1)" + iconField + "}"),
        (folder / "large.json").string(), preferences);

    ASSERT_EQ(configs.levels.size(), 1u);
    // An empty path stands for no icon, whether the field was absent or refused.
    EXPECT_EQ(configs.levels[0].DefaultIconFile, c.file ? folder / c.file : std::filesystem::path());
    EXPECT_TRUE(configs.levels[0].DefaultIconInGallery.empty()) << "nothing is read with the list";
    if (c.logged) {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_THAT(log.Lines().front(), HasSubstr("levels[0].icon"));
    } else {
      EXPECT_THAT(log.Lines(), IsEmpty());
    }
  }
}

// --- a record's progress ---

class LargeLevelDataTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so no stored flag passes from one test to
  // another.
  PreferencesStore preferences;
};

TEST_F(LargeLevelDataTest, AFreshRecordIsUnlockedUnlessForRewardAndNewUnlessOpenFromTheStart) {
  struct Case {
    int openLevel;
    bool forReward;
    bool unlocked;
    bool isNew;
  };
  // The two answers are independent: a record starts unlocked when it is not for reward, and new
  // when its opening level is above 1. So {2, true} is locked and new, while {1, true} is locked
  // and not new.
  const Case cases[] = {{0, false, true, false},
                        {1, false, true, false},
                        {2, false, true, true},
                        {2, true, false, true},
                        {1, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("open level " + std::to_string(c.openLevel) + (c.forReward ? ", for reward" : ""));
    const LargeLevelData record(preferences, "cat", "levels/large/cat", c.openLevel, c.forReward);
    EXPECT_EQ(record.IsLevelUnlocked(), c.unlocked);
    EXPECT_EQ(record.IsItemNew(), c.isNew);
    EXPECT_FALSE(record.IsLevelCompleted());
    EXPECT_FALSE(record.IsLevelPresented());
    EXPECT_EQ(record.CurrentPathIndex(), 0);
  }
}

// Each write lands under the record's ID followed by its suffix, and touches no other picture.
TEST_F(LargeLevelDataTest, EachWriteIsStoredUnderTheIdAndItsSuffix) {
  struct Case {
    const char* key;
    // Plain function pointers are enough, as the lambdas in the table capture nothing.
    void (*write)(LargeLevelData&);
    int stored;
    bool (*reads)(const LargeLevelData&);
  };
  const Case cases[] = {
      {"catLargeLevelCompleted", [](LargeLevelData& r) { r.SetLevelCompleted(); }, 1,
       [](const LargeLevelData& r) { return r.IsLevelCompleted(); }},
      {"catLargeLevelUnlocked", [](LargeLevelData& r) { r.SetLevelUnlocked(); }, 1,
       [](const LargeLevelData& r) { return r.IsLevelUnlocked(); }},
      {"catLargeLevelPresented", [](LargeLevelData& r) { r.SetLevelAsPresented(); }, 1,
       [](const LargeLevelData& r) { return r.IsLevelPresented(); }},
      {"catLargeLevelJustOpened", [](LargeLevelData& r) { r.SetItemAsShowed(); }, 1,
       [](const LargeLevelData& r) { return !r.IsItemNew(); }},
      {"catLargeLevelIndex", [](LargeLevelData& r) { r.SetPathIndex(4); }, 4,
       [](const LargeLevelData& r) { return r.CurrentPathIndex() == 4; }},
      // The record stores the index unchanged; raising negatives is the service's work.
      {"catLargeLevelIndex", [](LargeLevelData& r) { r.SetPathIndex(-2); }, -2,
       [](const LargeLevelData& r) { return r.CurrentPathIndex() == -2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PreferencesStore store;
    // Opening level 5 and the reward lock make every read in the table start out false: the record
    // is locked, still new and at index 0. Without them the unlock and just-opened cases would
    // already read true before the write.
    LargeLevelData cat(store, "cat", "levels/large/cat", 5, true);
    // Shares the store with cat, so a key written without the ID would show up here.
    const LargeLevelData dog(store, "dog", "levels/large/dog", 5, true);
    EXPECT_FALSE(c.reads(cat));

    c.write(cat);

    // The fallback 12345 differs from every expected value, so a key that was not written fails
    // the check.
    EXPECT_EQ(store.GetInt(c.key, 12345), c.stored);
    EXPECT_TRUE(c.reads(cat));
    EXPECT_TRUE(c.reads(LargeLevelData(store, "cat", "levels/large/cat", 5, true)));  // read back, not cached
    EXPECT_FALSE(c.reads(dog));
  }
}

// The values are written straight to the store, past the record. That the const record sees each
// of them shows that it reads the store at every call; 2 and -1 show that the flags are tested
// against zero and not against 1.
TEST_F(LargeLevelDataTest, AnyNonZeroStoredFlagCountsAsSet) {
  const LargeLevelData record(preferences, "owl", "levels/large/owl", 5, true);
  for (const int stored : {1, 2, -1}) {
    SCOPED_TRACE(stored);
    preferences.SetInt("owlLargeLevelCompleted", stored);
    preferences.SetInt("owlLargeLevelUnlocked", stored);
    preferences.SetInt("owlLargeLevelPresented", stored);
    preferences.SetInt("owlLargeLevelJustOpened", stored);
    EXPECT_TRUE(record.IsLevelCompleted());
    EXPECT_TRUE(record.IsLevelUnlocked());
    EXPECT_TRUE(record.IsLevelPresented());
    EXPECT_FALSE(record.IsItemNew());
  }
}

// The opening level itself counts: with 5, level 4 is too early, while 5 and 6 are both enough.
TEST_F(LargeLevelDataTest, APictureIsAvailableFromItsOpenLevelOn) {
  const LargeLevelData record(preferences, "cat", "levels/large/cat", 5, false);
  EXPECT_FALSE(record.IsLevelAvailable(4));
  EXPECT_TRUE(record.IsLevelAvailable(5));
  EXPECT_TRUE(record.IsLevelAvailable(6));
}

// --- finding a picture by its ID ---

class LargeLevelsServiceTest : public ::testing::Test {
 protected:
  // Records are added after the service has been built; the service finds them because it refers
  // to the list and does not copy it.
  void Add(const char* id, const char* level) {
    _configs.levels.emplace_back(_preferences, id, level, 1, false);
  }
  LargeLevelsService& Service() { return _service; }

 private:
  PreferencesStore _preferences;
  LargeLevelsConfigs _configs;
  Container _container;
  RemoteConfigsService _remoteConfigs;
  // Has to stay last: it is built from references to the members above and is destroyed before
  // them.
  LargeLevelsService _service{_configs, _container, _remoteConfigs};
};

// With "cat" at 0 and again at 2, the search stops at the first match. The second one still takes
// up a position, so owl is at 3.
TEST_F(LargeLevelsServiceTest, AnIdFindsTheFirstRecordThatCarriesIt) {
  Add("cat", "levels/large/cat");
  Add("dog", "levels/large/dog");
  Add("cat", "levels/large/cat-again");
  Add("owl", "levels/large/owl");
  ErrorLogCapture log;

  EXPECT_EQ(Service().GetLevelIndexById("cat"), 0);
  EXPECT_EQ(Service().GetLevelIndexById("dog"), 1);
  EXPECT_EQ(Service().GetLevelIndexById("owl"), 3);
  ASSERT_NE(Service().GetLevelByID("cat"), nullptr);
  EXPECT_EQ(Service().GetLevelByID("cat")->Level, "levels/large/cat");
  EXPECT_THAT(log.Lines(), IsEmpty());
}

// The index 0 returned for an unknown ID looks the same as a real match on the first record, so
// the log line is the only sign of the miss. IDs are compared exactly, so a capital letter or a
// trailing space is enough to miss.
TEST_F(LargeLevelsServiceTest, AnUnknownIdIsLoggedAndGivesTheFirstRecord) {
  Add("cat", "levels/large/cat");
  Add("dog", "levels/large/dog");
  for (const std::string& id : std::vector<std::string>{"ghost", "Cat", "cat ", ""}) {
    SCOPED_TRACE("\"" + id + "\"");
    ErrorLogCapture log;
    EXPECT_EQ(Service().GetLevelIndexById(id), 0);
    // Compared before the GetLevelByID calls, which search again and may add lines of their own.
    EXPECT_THAT(log.Lines(), ElementsAre("this id not in a range: " + id));
    ASSERT_NE(Service().GetLevelByID(id), nullptr);
    EXPECT_EQ(Service().GetLevelByID(id)->ID, "cat");
  }
}

// On an empty list the fallback index 0 points at no record. GetLevelByID gives null then, so its
// callers have to check before they use the result.
TEST_F(LargeLevelsServiceTest, AnEmptyListFindsNothing) {
  ErrorLogCapture log;
  EXPECT_EQ(Service().GetLevelIndexById("cat"), 0);
  EXPECT_EQ(Service().GetLevelByID("cat"), nullptr);
  EXPECT_TRUE(log.Contains("this id not in a range: cat"));
}

}  // namespace
}  // namespace pb
