/*
 * Checks the plan that decides which subset faces are cut, which characters each one keeps and in
 * what order a language's style tries them. ShippedFontPlan builds the faces and styles from two
 * folder names. FaceCodePoints combines one of those faces with the string table into a set of
 * characters, and UnicodesFileText writes such characters as hexadecimal lines. Styles refer to
 * faces by file name, which is also how the tests look them up.
 */
#include "tools/text-content/font_plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace pb::text_content {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Throws with the name when the face is absent, so a wrong name ends the test with a readable
// message. The result refers into plan.faces, so the plan must outlive it.
const SubsetFace& FaceNamed(const FontPlan& plan, const std::string& fileName) {
  const auto face = std::ranges::find(plan.faces, fileName, &SubsetFace::fileName);
  if (face == plan.faces.end()) throw std::runtime_error("no face " + fileName + " in the plan");
  return *face;
}

class FaceCodePointsTest : public ::testing::Test {
 protected:
  // The texts are picked so that a single character gives away its language: Д occurs just in ru,
  // 次 in ja and 다 in ko. The key two_lines has a text in one language alone and contains a line
  // break.
  FaceCodePointsTest() {
    strings.Set("next", "en", "Next");
    strings.Set("next", "ru", "Дальше");
    strings.Set("next", "ja", "次へ");
    strings.Set("next", "ko", "다음");
    strings.Set("two_lines", "ja", "一\n二");
  }
  LocalizedStrings strings;
  const FontPlan plan = ShippedFontPlan("/fonts/noto", "/fonts/cjk");
};

TEST_F(FaceCodePointsTest, AFaceHoldsItsLanguagesTextsAndNoOtherLanguages) {
  const std::set<char32_t> japanese = FaceCodePoints(FaceNamed(plan, "japanese-regular.otf"), strings);
  EXPECT_THAT(japanese, Contains(U'次'));
  EXPECT_THAT(japanese, Contains(U'一'));
  // 二 stands after the line break, so this shows that dropping the break does not drop the line
  // behind it.
  EXPECT_THAT(japanese, Contains(U'二'));
  EXPECT_THAT(japanese, Not(Contains(U'\n')));  // a line break is layout, not a glyph
  EXPECT_THAT(japanese, Not(Contains(U'다')));
  EXPECT_THAT(japanese, Not(Contains(U'Д')));

  const std::set<char32_t> korean = FaceCodePoints(FaceNamed(plan, "korean-bold.otf"), strings);
  EXPECT_THAT(korean, Contains(U'다'));
  EXPECT_THAT(korean, Not(Contains(U'次')));

  const std::set<char32_t> latin = FaceCodePoints(FaceNamed(plan, "latin-cyrillic-regular.ttf"), strings);
  EXPECT_THAT(latin, Contains(U'Д'));
  EXPECT_THAT(latin, Contains(U'œ'));  // the whole Latin Extended-A block, used or not
  EXPECT_THAT(latin, Not(Contains(U'次')));
}

TEST_F(FaceCodePointsTest, EveryFaceHoldsTheLevelLabelDigitsAndThePhrases) {
  for (const SubsetFace& face : plan.faces) {
    SCOPED_TRACE(face.fileName);
    // The table is empty, so these characters have to be in the face's set without any string
    // asking for them.
    const std::set<char32_t> codePoints = FaceCodePoints(face, LocalizedStrings{});
    for (char32_t c : std::u32string(U"关卡0123456789% I’m grateful So-so... OMG WOW!?")) {
      EXPECT_THAT(codePoints, Contains(c)) << static_cast<unsigned>(c);
    }
  }
}

TEST_F(FaceCodePointsTest, TheFallbackStaysSmall) {
  const std::set<char32_t> fallback = FaceCodePoints(FaceNamed(plan, "fallback-regular.otf"), strings);
  // That is 95 printable ASCII characters, 2 ideographs and 1 apostrophe, 98 in all, so a single
  // further character still passes and a second one does not.
  EXPECT_LT(fallback.size(), 100u);  // printable ASCII, the two ideographs and the apostrophe
  EXPECT_THAT(fallback, Not(Contains(U'次')));
}

TEST(ShippedFontPlanTest, EachStyleChainsItsOwnFaceThenTheFallback) {
  const FontPlan plan = ShippedFontPlan("/fonts/noto", "/fonts/cjk");
  struct Expected {
    const char* regular;
    const char* bold;
  };
  // Row i belongs to kLocalizeStyleLanguages[i], so the rows must follow that order and be no
  // fewer than the languages. The first seven languages share one pair of faces.
  const Expected expected[] = {
      {"latin-cyrillic-regular.ttf", "latin-cyrillic-bold.ttf"},
      {"latin-cyrillic-regular.ttf", "latin-cyrillic-bold.ttf"},
      {"latin-cyrillic-regular.ttf", "latin-cyrillic-bold.ttf"},
      {"latin-cyrillic-regular.ttf", "latin-cyrillic-bold.ttf"},
      {"latin-cyrillic-regular.ttf", "latin-cyrillic-bold.ttf"},
      {"latin-cyrillic-regular.ttf", "latin-cyrillic-bold.ttf"},
      {"latin-cyrillic-regular.ttf", "latin-cyrillic-bold.ttf"},
      {"japanese-regular.otf", "japanese-bold.otf"},
      {"chinese-regular.otf", "chinese-bold.otf"},
      {"korean-regular.otf", "korean-bold.otf"},
  };
  for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i) {
    SCOPED_TRACE(kLocalizeStyleLanguages[i]);
    // ElementsAre also fixes the order: the language's own face has to come before the fallback,
    // or the fallback would win for characters both contain.
    EXPECT_THAT(plan.styles[i].regular, ElementsAre(expected[i].regular, "fallback-regular.otf"));
    EXPECT_THAT(plan.styles[i].bold, ElementsAre(expected[i].bold, "fallback-bold.otf"));
    // The style's own face is the one cut for its language.
    EXPECT_THAT(FaceNamed(plan, expected[i].regular).languages,
                Contains(std::string(kLocalizeStyleLanguages[i])));
  }
}

TEST(ShippedFontPlanTest, FacesComeFromTheRightFileAndCollectionFace) {
  const FontPlan plan = ShippedFontPlan("/fonts/noto", "/fonts/cjk");
  struct Expected {
    const char* fileName;
    const char* source;
    // The position of the font inside its source file: 0 for the plain .ttf files, while the .ttc
    // collections are used at 0, 1 and 2.
    int fontNumber;
  };
  const Expected expected[] = {
      {"latin-cyrillic-regular.ttf", "/fonts/noto/NotoSans-Regular.ttf", 0},
      {"latin-cyrillic-bold.ttf", "/fonts/noto/NotoSans-Bold.ttf", 0},
      {"japanese-regular.otf", "/fonts/cjk/NotoSansCJK-Regular.ttc", 0},
      {"japanese-bold.otf", "/fonts/cjk/NotoSansCJK-Bold.ttc", 0},
      {"korean-regular.otf", "/fonts/cjk/NotoSansCJK-Regular.ttc", 1},
      {"korean-bold.otf", "/fonts/cjk/NotoSansCJK-Bold.ttc", 1},
      {"chinese-regular.otf", "/fonts/cjk/NotoSansCJK-Regular.ttc", 2},
      {"chinese-bold.otf", "/fonts/cjk/NotoSansCJK-Bold.ttc", 2},
      {"fallback-regular.otf", "/fonts/cjk/NotoSansCJK-Regular.ttc", 2},  // the simplified forms of 关卡
      {"fallback-bold.otf", "/fonts/cjk/NotoSansCJK-Bold.ttc", 2},
  };
  // With the distinct names looked up below, the equal count means the plan has no face beyond
  // these ten.
  ASSERT_EQ(plan.faces.size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.fileName);
    const SubsetFace& face = FaceNamed(plan, e.fileName);
    EXPECT_EQ(face.source, e.source);
    EXPECT_EQ(face.fontNumber, e.fontNumber);
  }
}

TEST(UnicodesFileTextTest, WritesAscendingCodePointsAndRuns) {
  // An empty set gives an empty text, without a lone line end.
  EXPECT_EQ(UnicodesFileText({}), "");
  EXPECT_EQ(UnicodesFileText({U'A'}), "0041\n");
  // Neighbours join into a run, so 41, 42 and 43 become 0041-0043, while 5A stands alone. Numbers
  // have at least four uppercase digits and grow when needed, as 1F600 does. The order of the
  // input does not matter.
  EXPECT_EQ(UnicodesFileText({U'C', U'A', U'B', U'Z', 0x5173, 0x5361, 0x1F600}),
            "0041-0043\n005A\n5173\n5361\n1F600\n");
}

}  // namespace
}  // namespace pb::text_content
