// The generated icons, fake users and praise words, read back as the game will read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/error_log.h"
#include "tests/tools/art-gen/content_files.h"
#include "ui/fake_user_datas.h"

namespace pb::art_gen {
namespace {

using testing::ContentFolder;
using testing::CountOpaque;
using testing::ReadImage;
using testing::ReadJson;

TEST(IconsContent, EveryIconTheInterfaceNeedsIsThereAndDrawn) {
  const nlohmann::json list = ReadJson(ContentFolder() / "icons" / "icons.json");
  // ReadJson returns null for a missing file and a discarded value for broken JSON rather than
  // throwing. Stopping here keeps value() and at() below from throwing on something that is not an
  // object.
  ASSERT_TRUE(list.is_object());
  EXPECT_EQ(list.value("format", ""), "pencilbox-icons");
  EXPECT_EQ(list.value("version", 0), 1);
  const nlohmann::json& icons = list.at("icons");
  for (const char* name :
       {"settings",      "sound_on", "sound_off", "music_on", "music_off",   "vibration_on",
        "vibration_off", "undo",     "next",      "restart",  "lock",        "star",
        "heart",         "close",    "gallery",   "pencils",  "play",        "check",
        "gift",          "video_ad", "support",   "home",     "no_internet", "hand"}) {
    EXPECT_TRUE(icons.contains(name)) << name;
  }
  // This goes through the file's own entries, so an icon beyond the names required above must meet
  // the same size and coverage rules.
  for (const auto& [name, file] : icons.items()) {
    SCOPED_TRACE(name);
    const auto image = ReadImage(ContentFolder() / "icons" / file.get<std::string>());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 128);
    EXPECT_EQ(image->height, 128);
    // 128 * 128 / 25 is 655, so at least 656 pixels must be half opaque or more.
    EXPECT_GT(CountOpaque(*image), 128 * 128 / 25) << "too little is drawn";
    EXPECT_EQ(image->Pixel(0, 0).a, 0) << "the background is transparent";
  }
}

TEST(FakeUsersContent, TwentyOrMoreUsersWithTheirOwnNicknamesAndRoundAvatars) {
  const std::optional<std::string> text = files::ReadWholeFile(ContentFolder() / "users" / "fake_users.json");
  ASSERT_TRUE(text);
  // The capture has to exist before the load, or the reader's complaints would not be in its
  // lines.
  const ErrorLogCapture log;
  const std::vector<FakeUserData> users = LoadFakeUserDatas(*text, "fake_users.json");
  EXPECT_TRUE(log.Lines().empty()) << "the game's reader complains";
  ASSERT_GE(users.size(), 20u);
  // The raw entry count is compared with the loaded one because a reader that drops a bad entry
  // would otherwise just return a shorter list.
  EXPECT_EQ(ReadJson(ContentFolder() / "users" / "fake_users.json").at("FakeUserDatas").size(), users.size())
      << "entries were skipped";
  std::set<std::string> avatars;
  for (const FakeUserData& user : users) {
    SCOPED_TRACE(user.Nickname);
    // A set keeps one copy of each file name, so two users sharing a picture leave it smaller than
    // the user list.
    avatars.insert(user.Avatar.image);
    const auto image = ReadImage(ContentFolder() / "users" / user.Avatar.image);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 128);
    EXPECT_EQ(image->height, 128);
    // A disc: opaque inside, transparent in the corners.
    EXPECT_EQ(image->Pixel(64, 10).a, 255);
    EXPECT_EQ(image->Pixel(10, 64).a, 255);
    // The point (12, 12) tells a disc from a rounded square: it lies about 73 pixels from the
    // centre, beyond the 64 that the largest disc in a 128-pixel picture can reach.
    for (const auto& [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {12, 12}}) {
      EXPECT_EQ(image->Pixel(x, y).a, 0) << x << ", " << y;
    }
  }
  EXPECT_EQ(avatars.size(), users.size()) << "every user has a picture of their own";
}

// Taking the weakest channel requires all three to be high: yellow (255, 255, 0) has a minimum of
// 0 and is refused.
bool NearWhite(Rgba8 p) { return p.a >= 240 && std::min({p.r, p.g, p.b}) >= 235; }

TEST(NiceWordsContent, EightOrMoreOutlinedWordsOnATransparentBackground) {
  const nlohmann::json list = ReadJson(ContentFolder() / "nice_words" / "nice_words.json");
  ASSERT_TRUE(list.is_object());
  EXPECT_EQ(list.value("format", ""), "pencilbox-nice-words");
  EXPECT_EQ(list.value("version", 0), 1);
  const nlohmann::json& words = list.at("niceWords");
  ASSERT_GE(words.size(), 8u);
  for (const nlohmann::json& word : words) {
    const std::string file = word.at("image").get<std::string>();
    SCOPED_TRACE(file);
    EXPECT_GT(word.at("pixelsPerUnit").get<double>(), 0);
    const auto image = ReadImage(ContentFolder() / "nice_words" / file);
    ASSERT_TRUE(image);
    EXPECT_GT(image->width, image->height);
    for (const auto& [x, y] : {std::pair{0, 0}, {image->width - 1, 0}, {0, image->height - 1}}) {
      EXPECT_EQ(image->Pixel(x, y).a, 0) << "a corner is painted";
    }
    // Along rows through the letters, the first solid pixel from either side is the white outline, and
    // coloured letters lie inside it.
    int rowsCrossed = 0, colourful = 0;
    // Every fourth row of the middle half is sampled. A picture 200 pixels high is read at rows
    // 50, 54 and so on up to 146, which makes 25 rows.
    for (int y = image->height / 4; y < image->height * 3 / 4; y += 4) {
      int first = -1, last = -1;
      for (int x = 0; x < image->width; ++x) {
        // The high limit passes over the smoothed, partly covered rim, so first and last land on
        // solid pixels of the outline.
        if (image->Pixel(x, y).a < 240) continue;
        if (first < 0) first = x;
        last = x;
        const Rgba8 p = image->Pixel(x, y);
        // The spread between the strongest and weakest channel measures colour: white and grey
        // give 0, while (255, 120, 0) gives 255 and counts.
        colourful += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80 ? 1 : 0;
      }
      // A row that meets no solid pixel leaves first at -1, which must not be used as a column.
      // Such rows are not counted, so the check on rowsCrossed below still fails a word with an
      // empty middle.
      if (first < 0) continue;
      ++rowsCrossed;
      EXPECT_TRUE(NearWhite(image->Pixel(first, y))) << "row " << y;
      EXPECT_TRUE(NearWhite(image->Pixel(last, y))) << "row " << y;
    }
    EXPECT_GT(rowsCrossed, 5);
    EXPECT_GT(colourful, 100) << "the letters' fill is missing";
  }
}

}  // namespace
}  // namespace pb::art_gen
