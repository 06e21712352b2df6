// The final card's look at the sizes a final window may give it: every part inside the card and apart
// from the others, a square photograph that takes the room left, and the texts it can show fitting their
// places in the look of each language.
#include "ui/builders/final_card_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/builders/ui_look.h"
#include "ui/fake_user_datas.h"
#include "ui/final_card_window.h"

namespace pb {
namespace {

// A card size in canvas units, with the name that the test and its failure messages carry.
struct SizeCase {
  const char* name;
  Vec2 size;
};
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class FinalCardLookTest : public ::testing::TestWithParam<SizeCase> {
 protected:
  // The default look, with no content loaded, is enough here because these tests compare only
  // rectangles.
  void SetUp() override {
    GameObject& root = engine.activeScene().CreateObject("Cards");
    root.AddComponent<RectTransform>();
    // One canvas unit a pixel.
    root.AddComponent<Canvas>().SetTargetSizeForTests({1080, 1920});
    card = &BuildFinalCard(root, look, GetParam().size, {0, -100});
    cardRect = ScreenRectOf(card->gameObject());
  }

  static Rect ScreenRectOf(const GameObject& object) {
    return object.GetComponent<RectTransform>()->ScreenRect();
  }
  // A missing part fails by name and gives an empty rectangle, so the test goes on to the other
  // parts instead of following a null pointer.
  Rect Part(const std::string& name) const {
    const GameObject* part = card->gameObject().FindChild("Body")->FindChild(name);
    EXPECT_NE(part, nullptr) << name;
    return part ? ScreenRectOf(*part) : Rect{};
  }
  // Edges that coincide count as inside, and there is no tolerance.
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
  }
  // The shared area in square pixels. Parts that only touch share a strip of no width or no
  // height, which gives 0.
  static float Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersect(b);
    return both.width * both.height;
  }

  Engine engine;
  UiLook look;
  // Points to the window built into the engine's scene; the fixture does not free it.
  FinalCardWindow* card = nullptr;
  Rect cardRect;
};

TEST_P(FinalCardLookTest, ThePartsLieInsideTheCardApartFromEachOther) {
  EXPECT_EQ(cardRect.size(), GetParam().size);
  // "Photo" is left out because it lies within "PhotoFrame" and would overlap it; it gets its own
  // checks below. The five parts make ten pairs, each compared once.
  const std::vector<std::string> parts = {"AvatarRing", "Nickname", "PhotoFrame", "Phrase", "Likes"};
  for (const std::string& name : parts) EXPECT_TRUE(Inside(Part(name), cardRect)) << name;
  for (std::size_t a = 0; a < parts.size(); ++a)
    for (std::size_t b = a + 1; b < parts.size(); ++b)
      EXPECT_EQ(Overlap(Part(parts[a]), Part(parts[b])), 0) << parts[a] << " and " << parts[b];

  const Rect photo = Part("Photo");
  EXPECT_EQ(photo.width, photo.height) << "a square photograph";
  EXPECT_TRUE(Inside(photo, Part("PhotoFrame")));
  // The shorter side limits a square: the wide 1000 by 480 card needs a photograph of at least
  // 288, the tall 760 by 900 one at least 456.
  const float shorter = std::min(GetParam().size.x, GetParam().size.y);
  EXPECT_GE(photo.width, 0.6f * shorter) << "the photograph takes most of the card";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FinalCardLookTest,
                         ::testing::Values(SizeCase{"Tall", {760, 900}}, SizeCase{"MatchWindow", {760, 542}},
                                           SizeCase{"Narrow", {600, 1000}}, SizeCase{"Wide", {1000, 480}},
                                           SizeCase{"Small", {560, 640}}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- the texts in each language's look ---

class FinalCardTextsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FinalCardTextsTest, EveryNicknamePhraseAndLikesCountFits) {
  const std::filesystem::path content = PB_CONTENT_DIR;
  // Reads the users from the built content folder, so the content has to be built before this test
  // can pass.
  const auto users = files::ReadWholeFile(content / "users" / "fake_users.json");
  ASSERT_TRUE(users) << "the built fake users";
  std::vector<std::string> nicknames;
  // The returned list is a temporary that lives as long as the loop, so the nicknames are copied
  // out.
  for (const FakeUserData& user : LoadFakeUserDatas(*users, "fake_users.json"))
    nicknames.push_back(user.Nickname);
  // With no nicknames the loop over them below would pass without measuring anything.
  ASSERT_FALSE(nicknames.empty());
  // Written out by hand: a phrase added to the window is not measured until it is added here too.
  const std::vector<std::string> phrases = {
      "So coool!",  "Amazing!",   "Fantastic!",        "Brilliant!", "Geniusly!",
      "Marvelous!", "WOW!",       "Nice job",          "Thanks",     "Like",
      "Exactly so", "OK",         "I\u2019m grateful", "Very nice",  "Really?",
      "So-so... ",  "Alright...", "Enough...",         "Seriously?", "OMG..."};

  // Declared outside the loop so that it outlives the labels of both engines, which are given it
  // below.
  TextResources text(content);
  const UiLook look = LoadUiLook(content, GetParam(), false);
  for (const Vec2 size : {Vec2{760, 900}, Vec2{760, 542}}) {
    SCOPED_TRACE(size.y);
    Engine engine;
    GameObject& root = engine.activeScene().CreateObject("Cards");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetTargetSizeForTests({1080, 1920});
    FinalCardWindow& card = BuildFinalCard(root, look, size, {0, -100});
    // A wrapping label is measured at the width of its place, so its height is what may overflow;
    // one that does not wrap is measured by its preferred size. The ASSERT leaves only this
    // lambda, so the remaining texts are still tried.
    const auto fits = [](TextLabel& label, const std::string& shown) {
      SCOPED_TRACE(shown);
      label.SetText(shown);
      const Vec2 place = label.rectTransform().size();
      const Vec2 needed = label.wrapping() ? label.Measure(place.x) : label.PreferredSize();
      // A text measured as nothing would pass both limits below, so an empty measurement has to
      // fail first.
      ASSERT_GT(needed.x, 0) << "drawn with the look's fonts";
      EXPECT_LE(needed.x, place.x);
      EXPECT_LE(needed.y, place.y);
    };
    for (TextLabel* label : {card.fakeUserName, card.resultText, card.likesNumText})
      label->SetResources(text);
    for (const std::string& nickname : nicknames) fits(*card.fakeUserName, nickname);
    for (const std::string& phrase : phrases) fits(*card.resultText, phrase);
    // Five digits leave ample room: at level 300 the likes are at most 100 + 300 + 19 = 419, and
    // five times that is 2095.
    fits(*card.likesNumText, "88888");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FinalCardTextsTest, ::testing::Values("en", "ru", "ja", "ko"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace pb
