#pragma once
// Publishes, at every classic level start, the invented player whose picture the level is: the same
// level index always shows the same user, and consecutive levels walk through the list in order.
#include <vector>

#include "platform/events.h"
#include "ui/fake_user_datas.h"

namespace pb {

class ClassicLevelService;

class FakeUserService {
 public:
  // An empty list falls back to one nameless user without an avatar.
  FakeUserService(std::vector<FakeUserData> fakeUserDatas, ClassicLevelService& classicLevelService);
  FakeUserService(const FakeUserService&) = delete;
  FakeUserService& operator=(const FakeUserService&) = delete;

  void Initialize();

  Event<const FakeUserData&> OnFakeUserDataUpdated;

  const std::vector<FakeUserData>& FakeUserDatas() const { return _fakeUserDatas; }
  const FakeUserData& GetCurrentFakeUserData() const;
  void SetNextUserData();

  int defaultFakeUsersIndex = 0;

 private:
  std::vector<FakeUserData> _fakeUserDatas;
  ClassicLevelService& classicLevelService;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
