// Which invented player a classic level shows: the level index picks the user, and every level start
// publishes the level's user.
#include "ui/fake_user_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/level_sequence.h"
#include "platform/container.h"
#include "platform/preferences_store.h"

namespace pb {
namespace {

std::vector<FakeUserData> Users(int count) {
  std::vector<FakeUserData> users;
  for (int i = 0; i < count; ++i)
    users.push_back(
        {.Nickname = "user" + std::to_string(i), .Avatar = {.image = std::to_string(i) + ".png"}});
  return users;
}

class FakeUserServiceTest : public ::testing::Test {
 protected:
  // The service as the container makes it, and every user it publishes.
  FakeUserService& MakeService(std::vector<FakeUserData> users) {
    // The service keeps working with classic, so it is made from the fixture's own instance, the
    // one StartLevelAt drives. The recorder subscribes after Initialize, so published holds what
    // comes from then on.
    service = std::make_unique<FakeUserService>(std::move(users), classic);
    service->Initialize();
    _published = service->OnFakeUserDataUpdated.Subscribe(
        [this](const FakeUserData& user) { published.push_back(user.Nickname); });
    return *service;
  }

  // A classic level at this index starts.
  void StartLevelAt(int levelIndex) {
    // The index has to be set before the event, because the user is picked from it when the start
    // is raised.
    classic.SetLevelIndex(levelIndex);
    classic.OnLevelStarted.Raise();
  }

  PreferencesStore preferences;
  RemoteConfigsService remote;
  LevelSequence sequence;
  Container container;
  // Built from the four members above it, which must therefore stay declared first.
  ClassicLevelService classic{container, remote, sequence, preferences};
  std::unique_ptr<FakeUserService> service;
  std::vector<std::string> published;

 private:
  // Declared last and so destroyed first: the subscription goes before the service and before the
  // vector its handler writes to.
  Subscription _published;
};

TEST_F(FakeUserServiceTest, TheLevelIndexPicksTheUserAroundTheList) {
  FakeUserService& users = MakeService(Users(5));
  // The user is the remainder of the level index by the list's size: with five users, level 12
  // gives 12 % 5 = 2 and level 23 gives 3.
  const struct {
    int levelIndex;
    const char* user;
  } cases[] = {{0, "user0"}, {4, "user4"}, {5, "user0"}, {7, "user2"}, {12, "user2"}, {23, "user3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelIndex);
    // Emptied for each case, so the comparison below also counts the publications.
    published.clear();
    StartLevelAt(c.levelIndex);
    // The field keeps the level index itself, not the remainder: 12 stays 12 although user2 is
    // shown.
    EXPECT_EQ(users.defaultFakeUsersIndex, c.levelIndex);
    EXPECT_EQ(users.GetCurrentFakeUserData().Nickname, c.user);
    EXPECT_EQ(published, std::vector<std::string>{c.user}) << "one publication per level start";
  }
}

TEST_F(FakeUserServiceTest, ConsecutiveLevelsWalkThroughTheListInOrder) {
  MakeService(Users(3));
  for (int level = 0; level < 7; ++level) StartLevelAt(level);
  EXPECT_EQ(published,
            (std::vector<std::string>{"user0", "user1", "user2", "user0", "user1", "user2", "user0"}));
}

TEST_F(FakeUserServiceTest, AReplayedLevelShowsItsUserAgain) {
  MakeService(Users(4));
  // Both starts give 6 % 4 = 2, and the unchanged user is published again all the same.
  StartLevelAt(6);
  StartLevelAt(6);
  EXPECT_EQ(published, (std::vector<std::string>{"user2", "user2"}));
}

TEST_F(FakeUserServiceTest, AnEmptyListFallsBackToOneNamelessUserWithoutAvatar) {
  FakeUserService& users = MakeService({});
  // The stand-by user is a real entry in the list, so levels 0 and 7 both come down to entry 0.
  ASSERT_EQ(users.FakeUserDatas().size(), 1u);
  for (int level : {0, 7}) {
    StartLevelAt(level);
    EXPECT_EQ(users.GetCurrentFakeUserData().Nickname, "Player");
    EXPECT_TRUE(users.GetCurrentFakeUserData().Avatar.image.empty());
  }
  EXPECT_EQ(published, (std::vector<std::string>{"Player", "Player"})) << "levels still publish a user";
}

TEST_F(FakeUserServiceTest, NothingIsPublishedBeforeALevelStarts) {
  FakeUserService& users = MakeService(Users(2));
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(users.GetCurrentFakeUserData().Nickname, "user0") << "the authored start index";
}

}  // namespace
}  // namespace pb
