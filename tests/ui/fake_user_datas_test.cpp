/*
 * Feeds JSON texts to LoadFakeUserDatas and checks both the users that come back and what it logs.
 * User and List build a well-formed text, which each test passes on as it is or spoils in one
 * place. A broken document yields an empty list, while a broken entry costs only itself. Each
 * ErrorLogCapture is made before the call whose messages it should hold, and "u.json" is the name
 * those messages carry.
 */
#include "ui/fake_user_datas.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/error_log.h"

namespace pb {
namespace {

using nlohmann::json;

json User(const std::string& nickname, const std::string& image) {
  // The json library turns a braced list into an object when every element is a pair starting with
  // a string, so {0.5, 0.5} stays an array.
  return {{"Nickname", nickname},
          {"Avatar", {{"image", image}, {"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 128}}}};
}

std::string List(const json& users) {
  return json{{"format", "pencilbox-fake-users"}, {"version", 1}, {"FakeUserDatas", users}}.dump();
}

TEST(FakeUserDatas, ReadsNicknamesAndAvatarsInOrder) {
  const ErrorLogCapture log;
  const auto users =
      LoadFakeUserDatas(List({User("DoodleFrog", "a.png"), User("PixelPanda", "b.png")}), "u.json");
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].Nickname, "DoodleFrog");
  EXPECT_EQ(users[0].Avatar, (SpriteAsset{.image = "a.png", .pivot = {0.5f, 0.5f}, .pixelsPerUnit = 128}));
  EXPECT_EQ(users[1].Nickname, "PixelPanda");
  EXPECT_EQ(users[1].Avatar.image, "b.png");
}

TEST(FakeUserDatas, ABrokenFileGivesNoUsersAndSaysWhy) {
  // In the last case {{"a", 1}} becomes the object {"a": 1}, so the header is right and only the
  // kind of FakeUserDatas is wrong.
  const std::pair<std::string, const char*> cases[] = {
      {"nonsense", "not a JSON object"},
      {json{{"format", "pencilbox-pencils"}, {"version", 1}, {"FakeUserDatas", json::array()}}.dump(),
       "expected format \"pencilbox-fake-users\" version 1"},
      {json{{"format", "pencilbox-fake-users"}, {"version", 1}, {"FakeUserDatas", {{"a", 1}}}}.dump(),
       "FakeUserDatas: expected a list"},
  };
  for (const auto& [text, reason] : cases) {
    // A new capture for each case, so a message from an earlier one cannot satisfy this one.
    const ErrorLogCapture log;
    EXPECT_TRUE(LoadFakeUserDatas(text, "u.json").empty()) << reason;
    EXPECT_TRUE(log.Contains(std::string("fake users u.json: ") + reason)) << reason;
    EXPECT_TRUE(log.Contains("fake users u.json: no fake users")) << reason;
  }
}

TEST(FakeUserDatas, SkipsBadAndRepeatedEntries) {
  const struct {
    const char* name;
    std::function<void(json&)> spoil;
    const char* reason;
  } cases[] = {
      {"not a record", [](json& u) { u = json::array(); }, "expected a fake user record"},
      {"no nickname", [](json& u) { u.erase("Nickname"); }, "Nickname:"},
      {"an empty nickname", [](json& u) { u["Nickname"] = ""; }, "Nickname:"},
      {"no avatar", [](json& u) { u.erase("Avatar"); }, "Avatar: missing"},
      {"an avatar outside the folder", [](json& u) { u["Avatar"]["image"] = "/tmp/a.png"; },
       "Avatar: image:"},
      {"a nickname already taken", [](json& u) { u["Nickname"] = "First"; },
       "the nickname \"First\" is already taken"},
  };
  for (const auto& c : cases) {
    // The spoiled entry stands at index 1 between two good ones: the message must name that index,
    // and "Last" proves that reading goes on after it.
    json bad = User("Bad", "bad.png");
    c.spoil(bad);
    const ErrorLogCapture log;
    const auto users =
        LoadFakeUserDatas(List({User("First", "1.png"), bad, User("Last", "3.png")}), "u.json");
    ASSERT_EQ(users.size(), 2u) << c.name;
    EXPECT_EQ(users[0].Nickname, "First") << c.name;
    EXPECT_EQ(users[1].Nickname, "Last") << c.name;
    EXPECT_TRUE(log.Contains(std::string("fake users u.json: FakeUserDatas[1]: ") + c.reason)) << c.name;
  }
}

TEST(FakeUserDatas, AnEmptyListIsReported) {
  const ErrorLogCapture log;
  EXPECT_TRUE(LoadFakeUserDatas(List(json::array()), "u.json").empty());
  EXPECT_TRUE(log.Contains("fake users u.json: no fake users"));
}

}  // namespace
}  // namespace pb
