// libFuzzer target: any bytes as the fake users' list. Nicknames kept are unique and not empty, every
// avatar is a sound sprite, and a list left without users is logged.
#include <cstddef>
#include <cstdint>
#include <set>

#include "fuzz/fuzz_support.h"
#include "fuzz/sprite_asset_promises.h"
#include "platform/error_log.h"
#include "ui/fake_user_datas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pb::ErrorLogCapture log;
  const std::vector<pb::FakeUserData> users =
      pb::LoadFakeUserDatas(pb::fuzz::AsText(data, size), "users.json");
  std::set<std::string> nicknames;
  for (const pb::FakeUserData& user : users) {
    PB_FUZZ_REQUIRE(!user.Nickname.empty());
    PB_FUZZ_REQUIRE(nicknames.insert(user.Nickname).second);
    pb::fuzz::RequireSoundSprite(user.Avatar);
  }
  if (users.empty()) PB_FUZZ_REQUIRE(log.Contains("no fake users"));
  return 0;
}
