#include "ui/fake_user_service.h"

#include "levels/classic_level_service.h"

namespace pb {

FakeUserService::FakeUserService(std::vector<FakeUserData> fakeUserDatas, ClassicLevelService& classic)
    : _fakeUserDatas(std::move(fakeUserDatas)), classicLevelService(classic) {
  if (_fakeUserDatas.empty()) _fakeUserDatas.push_back(FakeUserData{.Nickname = "Player", .Avatar = {}});
}

void FakeUserService::Initialize() {
  _subscriptions += classicLevelService.OnLevelStarted.Subscribe([this] { SetNextUserData(); });
}

const FakeUserData& FakeUserService::GetCurrentFakeUserData() const {
  const int count = static_cast<int>(_fakeUserDatas.size());
  // The index is the level's, which is never negative; the modulo keeps a negative one in range too.
  return _fakeUserDatas[static_cast<std::size_t>(((defaultFakeUsersIndex % count) + count) % count)];
}

void FakeUserService::SetNextUserData() {
  defaultFakeUsersIndex = classicLevelService.LevelIndex();
  OnFakeUserDataUpdated.Raise(GetCurrentFakeUserData());
}

}  // namespace pb
