/*
 * Reads the fake users' JSON into a list in which a bad entry costs only itself. ReadFakeUser
 * checks one entry and returns either a user or an error text; LoadFakeUserDatas puts the file and
 * the entry's position in front of that text and logs it.
 */
#include "ui/fake_user_datas.h"

#include <optional>
#include <set>

#include "collection/content_list.h"
#include "platform/error_log.h"

namespace pb {

namespace {

std::optional<FakeUserData> ReadFakeUser(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object()) {
    error = "expected a fake user record";
    return std::nullopt;
  }
  const auto nickname = entry.find("Nickname");
  // The order of the tests matters: get_ref throws when the value is not a string.
  if (nickname == entry.end() || !nickname->is_string() || nickname->get_ref<const std::string&>().empty()) {
    error = "Nickname: expected a text that is not empty";
    return std::nullopt;
  }
  const auto avatar = entry.find("Avatar");
  if (avatar == entry.end()) {
    error = "Avatar: missing";
    return std::nullopt;
  }
  std::optional<SpriteAsset> sprite = ReadSpriteAsset(*avatar, error);
  if (!sprite) {
    // ReadSpriteAsset left its reason in error; the field name goes in front of it.
    error = "Avatar: " + error;
    return std::nullopt;
  }
  return FakeUserData{.Nickname = nickname->get<std::string>(), .Avatar = std::move(*sprite)};
}

}  // namespace

std::vector<FakeUserData> LoadFakeUserDatas(std::string_view json, std::string_view fileName) {
  std::vector<FakeUserData> users;
  const std::string where = "fake users " + std::string(fileName) + ": ";
  const std::optional<nlohmann::json> document =
      OpenContentList(json, "pencilbox-fake-users", "FakeUserDatas", where);
  if (document) {
    const nlohmann::json& entries = document->at("FakeUserDatas");
    std::set<std::string> nicknames;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string entryWhere = where + "FakeUserDatas[" + std::to_string(i) + "]: ";
      std::string error;
      std::optional<FakeUserData> user = ReadFakeUser(entries[i], error);
      // A nickname is claimed only by an entry that parsed, so a bad entry does not block a later
      // good one with the same name. Of two good ones, the first wins.
      if (!user) {
        LogError(entryWhere + error + "; skipped");
      } else if (!nicknames.insert(user->Nickname).second) {
        LogError(entryWhere + "the nickname \"" + user->Nickname + "\" is already taken; skipped");
      } else {
        users.push_back(std::move(*user));
      }
    }
  }
  // Covers a document that did not open as well as a list whose entries were all skipped.
  if (users.empty()) LogError(where + "no fake users");
  return users;
}

}  // namespace pb
