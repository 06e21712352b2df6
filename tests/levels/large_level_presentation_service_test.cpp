// The announcement of a large picture when the classic mode reaches the level at which it opens.
#include "levels/large_level_presentation_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_level_data.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/container.h"
#include "platform/preferences_store.h"

namespace pb {
namespace {

using ::testing::ElementsAreArray;

// Only the ID and the opening level vary between cases; SetUp gives every record the same level
// key and no reward lock.
struct Picture {
  const char* id;
  int openLevel;
};

// The classic level starts of one player's life, and the pictures announced at each.
struct AnnouncementCase {
  const char* name;
  std::vector<Picture> pictures;
  std::vector<int> levelStarts;            // the shown classic level number at each start
  std::vector<std::string> announcements;  // one entry per start: the announced ID, or "" for none
};

// GoogleTest finds this function through argument-dependent lookup, so it has to stay in the
// namespace of AnnouncementCase.
void PrintTo(const AnnouncementCase& c, std::ostream* out) { *out << c.name; }

class LargeLevelPresentationTest : public ::testing::TestWithParam<AnnouncementCase> {
 protected:
  void SetUp() override {
    for (const Picture& picture : GetParam().pictures)
      configs.levels.emplace_back(preferences, picture.id, "levels/large/x", picture.openLevel, false);
    // Runs once the list is filled and before any start is raised, so that even the first start of
    // a case can announce a picture.
    presentation.Initialize();
  }

  // Raises the classic level's start at the given shown number; the ID announced, or "".
  std::string StartClassicLevel(int levelShowNumber) {
    std::string announced;
    // Declared after `announced` and so destroyed before it, because the handler writes to that
    // string by reference.
    const Subscription listen = presentation.OnNewLevelNow.Subscribe([&](LargeLevelData& record) {
      EXPECT_TRUE(record.IsLevelPresented()) << "marked before the window hears of it";
      EXPECT_TRUE(announced.empty()) << "at most one picture per level start";
      announced = record.ID;
    });
    // The number has to be set before the start is raised, since the announcement is chosen by the
    // number shown at that moment.
    classic.SetLevelShowNumber(levelShowNumber);
    classic.LevelStarted();
    return announced;
  }

  // Declaration order matters from here on: the services are built from references to the members
  // above them and are destroyed before them.
  PreferencesStore preferences;
  LargeLevelsConfigs configs;
  LevelSequence sequence;
  Container container;
  RemoteConfigsService remoteConfigs;
  ClassicLevelService classic{container, remoteConfigs, sequence, preferences};
  LargeLevelsService large{configs, container, remoteConfigs};
  LargeLevelPresentationService presentation{configs, large, classic};
};

// All starts of a case run on one fixture, so a picture marked at an early start stays marked for
// the later ones.
TEST_P(LargeLevelPresentationTest, AnnouncesTheFirstUnpresentedPictureThatOpensAtTheShownLevel) {
  std::vector<std::string> announced;
  for (const int level : GetParam().levelStarts) announced.push_back(StartClassicLevel(level));
  EXPECT_THAT(announced, ElementsAreArray(GetParam().announcements));
}

// A picture is announced only when the shown number equals its opening level. With farm at 4 and
// starts at 3, 5 and 6, farm gets no turn. With farm and garden both at 3, farm takes the one
// start at 3, and garden finds no match at 4 or 5.
INSTANTIATE_TEST_SUITE_P(
    Lives, LargeLevelPresentationTest,
    ::testing::Values(
        AnnouncementCase{
            "open from the first level: at the first start", {{"farm", 1}}, {1, 2}, {"farm", ""}},
        AnnouncementCase{"two at one level: only the first",
                         {{"farm", 3}, {"garden", 3}},
                         {1, 2, 3, 4, 5},
                         {"", "", "farm", "", ""}},
        AnnouncementCase{"each picture once, also when its level is played again",
                         {{"farm", 2}, {"sea", 4}},
                         {1, 2, 2, 3, 4, 4},
                         {"", "farm", "", "", "sea", ""}},
        AnnouncementCase{
            "a level passed over is never announced", {{"farm", 4}, {"sea", 6}}, {3, 5, 6}, {"", "", "sea"}},
        AnnouncementCase{
            "list order decides, not the level order", {{"sea", 5}, {"farm", 2}}, {2, 5}, {"farm", "sea"}}));

// The store and the list outlive the loop while the three services are made anew, so only the
// stored mark can silence the second run. No shown number is set: the test relies on a store
// without progress starting at level 1, where farm opens.
TEST(LargeLevelPresentationLifeTest, APictureAnnouncedInAnEarlierRunIsNotAnnouncedAgain) {
  PreferencesStore preferences;
  LargeLevelsConfigs configs;
  configs.levels.emplace_back(preferences, "farm", "levels/large/farm", 1, false);
  LevelSequence sequence;
  Container container;
  RemoteConfigsService remoteConfigs;
  std::vector<std::string> announced;
  for (int run = 0; run < 2; ++run) {
    ClassicLevelService classic{container, remoteConfigs, sequence, preferences};
    LargeLevelsService large{configs, container, remoteConfigs};
    LargeLevelPresentationService presentation{configs, large, classic};
    presentation.Initialize();
    const Subscription listen =
        presentation.OnNewLevelNow.Subscribe([&](LargeLevelData& record) { announced.push_back(record.ID); });
    classic.LevelStarted();
  }
  EXPECT_EQ(announced, std::vector<std::string>{"farm"});
  // The key is the picture's ID followed by a fixed suffix.
  EXPECT_EQ(preferences.GetInt("farmLargeLevelPresented", 0), 1);
}

}  // namespace
}  // namespace pb
