/*
 * Checks how a JSON pencil list is loaded and how errors in it are contained. The helpers build a
 * valid document, each test spoils one part of it, and the error log is captured to compare the
 * reason given. Damage to the document as a whole gives an empty list, while damage to one entry
 * drops just that entry and keeps its neighbours in order. Loading never throws in these cases, so
 * the log is where a cause can be seen.
 */
#include "collection/pencil_configs.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/error_log.h"

namespace pb {
namespace {

using nlohmann::json;

// The names serve both as JSON keys and as parts of the image names, so a sprite read into the
// wrong field shows up as a wrong file name.
const char* const kSpriteFields[] = {
    "IconInGallery",         "BackInProgress", "FrontInProgress", "GameplayPencilColorBody",
    "GameplayPencilDetails", "PencilTip",      "Shadow"};

// Makes a complete valid record, so a test that changes one thing knows that this thing caused the
// result. Pencil("a", 0) gets images such as a_Shadow.png.
json Pencil(const std::string& id, int openLevel) {
  // A braced list whose items are all pairs starting with a string becomes a JSON object; the
  // pivot below starts with a number and becomes an array.
  json pencil = {{"ID", id}, {"OpenLevel", openLevel}};
  for (const char* field : kSpriteFields) {
    pencil[field] = {{"image", id + "_" + field + ".png"}, {"pivot", {0.25, 0.75}}, {"pixelsPerUnit", 200}};
  }
  return pencil;
}

// Wraps the entries in the header that the loader insists on, a format name and version 1.
std::string List(const json& pencils) {
  return json{{"format", "pencilbox-pencils"}, {"version", 1}, {"Pencils", pencils}}.dump();
}

TEST(PencilConfigs, ReadsEveryFieldInListOrder) {
  const ErrorLogCapture log;
  json second = Pencil("crayon", 4);
  // Assigning replaces the whole sprite record, so the pivot and scale set by Pencil are gone as
  // well.
  second["Shadow"] = {{"image", "shadow.png"}};  // pivot and scale left out: the defaults
  const PencilConfigs configs = LoadPencilConfigs(List({Pencil("first", 0), second}), "pencils.json");
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_EQ(configs.Pencils.size(), 2u);
  const PencilData& first = configs.Pencils[0];
  EXPECT_EQ(first.ID, "first");
  EXPECT_EQ(first.OpenLevel, 0);
  // One sprite is compared in full, pivot and scale included; for the others the image name is
  // enough to show that each key reached its own field.
  const SpriteAsset expected{
      .image = "first_GameplayPencilColorBody.png", .pivot = {0.25f, 0.75f}, .pixelsPerUnit = 200};
  EXPECT_EQ(first.GameplayPencilColorBody, expected);
  EXPECT_EQ(first.IconInGallery.image, "first_IconInGallery.png");
  EXPECT_EQ(first.BackInProgress.image, "first_BackInProgress.png");
  EXPECT_EQ(first.FrontInProgress.image, "first_FrontInProgress.png");
  EXPECT_EQ(first.GameplayPencilDetails.image, "first_GameplayPencilDetails.png");
  EXPECT_EQ(first.PencilTip.image, "first_PencilTip.png");
  EXPECT_EQ(first.Shadow.image, "first_Shadow.png");
  EXPECT_EQ(configs.Pencils[1].ID, "crayon");
  EXPECT_EQ(configs.Pencils[1].OpenLevel, 4);
  EXPECT_EQ(configs.Pencils[1].Shadow, (SpriteAsset{.image = "shadow.png"}));
}

TEST(PencilConfigs, APencilIsAvailableOnlyAfterItsOpenLevel) {
  PencilData pencil;
  pencil.OpenLevel = 4;
  // The comparison is strict: with OpenLevel 4, level 4 is still too early and 5 is the first that
  // unlocks the pencil.
  const std::pair<int, bool> cases[] = {{0, false}, {3, false}, {4, false}, {5, true}, {100, true}};
  for (const auto& [levelShowNumber, available] : cases) {
    EXPECT_EQ(pencil.IsPencilAvailable(levelShowNumber), available) << "level " << levelShowNumber;
  }
}

// A wrong header rejects the document even when its entries are good, as the row with version 2
// shows.
TEST(PencilConfigs, ABrokenFileGivesNoPencilsAndSaysWhy) {
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not JSON", "{\"format\": ", "not a JSON object"},
      {"a list", "[]", "not a JSON object"},
      {"another format",
       json{{"format", "pencilbox-icons"}, {"version", 1}, {"Pencils", json::array()}}.dump(),
       "expected format \"pencilbox-pencils\" version 1"},
      {"a later version",
       json{{"format", "pencilbox-pencils"}, {"version", 2}, {"Pencils", {Pencil("a", 0)}}}.dump(),
       "expected format \"pencilbox-pencils\" version 1"},
      {"no list", json{{"format", "pencilbox-pencils"}, {"version", 1}}.dump(), "Pencils: expected a list"},
      {"not a list",
       json{{"format", "pencilbox-pencils"}, {"version", 1}, {"Pencils", Pencil("a", 0)}}.dump(),
       "Pencils: expected a list"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a message from an earlier one cannot satisfy the checks.
    const ErrorLogCapture log;
    EXPECT_TRUE(LoadPencilConfigs(c.text, "broken.json").Pencils.empty()) << c.name;
    // Two messages are expected: the specific reason, and the closing note that there are no
    // pencils.
    EXPECT_TRUE(log.Contains(std::string("pencil list broken.json: ") + c.reason)) << c.name;
    EXPECT_TRUE(log.Contains("broken.json: no pencils")) << c.name;
  }
}

// Each function damages one property of a valid record. The values sit just past a rule: -1 for a
// level, 3000000000 beyond the largest 32-bit integer 2147483647, and a pivot of 1.5 where the
// image ends at 1.
TEST(PencilConfigs, SkipsABadEntryAndKeepsTheOthers) {
  const struct {
    const char* name;
    std::function<void(json&)> spoil;
    const char* reason;
  } cases[] = {
      {"not a record", [](json& p) { p = "pencil"; }, "expected a pencil record"},
      {"no ID", [](json& p) { p.erase("ID"); }, "ID:"},
      {"an empty ID", [](json& p) { p["ID"] = ""; }, "ID:"},
      {"a number for ID", [](json& p) { p["ID"] = 7; }, "ID:"},
      {"no OpenLevel", [](json& p) { p.erase("OpenLevel"); }, "OpenLevel:"},
      {"a negative OpenLevel", [](json& p) { p["OpenLevel"] = -1; }, "OpenLevel:"},
      {"a fractional OpenLevel", [](json& p) { p["OpenLevel"] = 2.5; }, "OpenLevel:"},
      {"an OpenLevel beyond int", [](json& p) { p["OpenLevel"] = 3000000000LL; }, "OpenLevel:"},
      {"a missing sprite", [](json& p) { p.erase("PencilTip"); }, "PencilTip: missing"},
      {"a sprite that is a name", [](json& p) { p["Shadow"] = "shadow.png"; }, "Shadow:"},
      {"an image in another folder", [](json& p) { p["IconInGallery"]["image"] = "../icon.png"; },
       "IconInGallery: image:"},
      {"an image that is no PNG", [](json& p) { p["BackInProgress"]["image"] = "back.jpg"; },
       "BackInProgress: image:"},
      {"a pivot of one number", [](json& p) { p["FrontInProgress"]["pivot"] = {0.5}; },
       "FrontInProgress: pivot:"},
      {"a pivot beyond the image",
       [](json& p) {
         p["GameplayPencilDetails"]["pivot"] = {0.5, 1.5};
       },
       "GameplayPencilDetails: pivot:"},
      {"no scale", [](json& p) { p["GameplayPencilColorBody"]["pixelsPerUnit"] = 0; },
       "GameplayPencilColorBody: pixelsPerUnit:"},
      // Above 0, but 0 once it is a float.
      {"a vanishing scale", [](json& p) { p["GameplayPencilColorBody"]["pixelsPerUnit"] = 1e-50; },
       "GameplayPencilColorBody: pixelsPerUnit:"},
      {"a text scale", [](json& p) { p["GameplayPencilColorBody"]["pixelsPerUnit"] = "200"; },
       "GameplayPencilColorBody: pixelsPerUnit:"},
  };
  for (const auto& c : cases) {
    json bad = Pencil("bad", 3);
    c.spoil(bad);
    const ErrorLogCapture log;
    // The bad entry stands between two good ones, so the test shows that reading goes on after it.
    // Its position counts from 0, hence Pencils[1] in the message.
    const PencilConfigs configs = LoadPencilConfigs(List({Pencil("a", 0), bad, Pencil("c", 6)}), "p.json");
    ASSERT_EQ(configs.Pencils.size(), 2u) << c.name;
    EXPECT_EQ(configs.Pencils[0].ID, "a") << c.name;
    EXPECT_EQ(configs.Pencils[1].ID, "c") << c.name;
    EXPECT_TRUE(log.Contains(std::string("pencil list p.json: Pencils[1]: ") + c.reason)) << c.name;
    // One message per bad entry: reading it ends at the first fault, without follow-up reports.
    EXPECT_EQ(log.Count("skipped"), 1) << c.name;
  }
}

// The first entry with an ID wins. The later "a" with OpenLevel 5 is dropped, so the first pencil
// keeps 0, and the message names the position of the repeat.
TEST(PencilConfigs, ARepeatedIdKeepsTheFirstPencil) {
  const ErrorLogCapture log;
  const PencilConfigs configs =
      LoadPencilConfigs(List({Pencil("a", 0), Pencil("b", 2), Pencil("a", 5)}), "p.json");
  ASSERT_EQ(configs.Pencils.size(), 2u);
  EXPECT_EQ(configs.Pencils[0].OpenLevel, 0);
  EXPECT_EQ(configs.Pencils[1].ID, "b");
  EXPECT_TRUE(log.Contains("Pencils[2]: the ID \"a\" is already taken; skipped"));
}

TEST(PencilConfigs, AListWithoutAGoodPencilIsReportedEmpty) {
  // An empty list and one whose single entry is skipped for its empty ID must end in the same
  // report, so the check looks at the pencils kept and not at the entries given.
  for (const json& pencils : {json::array(), json{Pencil("", 0)}}) {
    const ErrorLogCapture log;
    EXPECT_TRUE(LoadPencilConfigs(List(pencils), "empty.json").Pencils.empty());
    EXPECT_TRUE(log.Contains("pencil list empty.json: no pencils"));
  }
}

}  // namespace
}  // namespace pb
