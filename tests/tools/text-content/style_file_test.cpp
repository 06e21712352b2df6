/*
 * Writes the font plan as the styles file and loads it with the game's own reader, so that writer
 * and reader are held to one format. The label materials are checked twice: here as they come back
 * from the file, and below for the look they describe.
 */
#include "tools/text-content/style_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/error_log.h"

namespace pb::text_content {
namespace {

using ::testing::IsEmpty;

TEST(LocalizeStylesFileTextTest, TheGameReadsEveryStyleBackWithoutAComplaint) {
  const FontPlan plan = ShippedFontPlan("/fonts/noto", "/fonts/cjk");
  ErrorLogCapture log;
  const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(LocalizeStylesFileText(plan), "styles.json");
  EXPECT_THAT(log.Lines(), IsEmpty());
  for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i) {
    const std::string_view language = kLocalizeStyleLanguages[i];
    SCOPED_TRACE(language);
    const LocalizationStyleConfig& style = configs.LocalizationStyles[i];
    // The loop below indexes both lists with k, so a different length has to stop the test first.
    ASSERT_EQ(style.fontAsset.faces.size(), plan.styles[i].regular.size());
    for (std::size_t k = 0; k < style.fontAsset.faces.size(); ++k) {
      // The index is 0 even where the plan took font 2 of a collection, as for
      // chinese-regular.otf, because each cut file holds a single font.
      EXPECT_EQ(style.fontAsset.faces[k], (FontFace{"fonts/" + plan.styles[i].regular[k], 0}));
      EXPECT_EQ(style.fontAsset.boldFaces[k], (FontFace{"fonts/" + plan.styles[i].bold[k], 0}));
    }
    EXPECT_EQ(style.headerMat, HeaderMaterial(language));
    EXPECT_EQ(style.descMat, DescriptionMaterial());
  }
}

TEST(LabelMaterialsTest, HeadersAreBoldWithOutlineAndShadowDescriptionsArePlain) {
  for (std::string_view language : kLocalizeStyleLanguages) {
    SCOPED_TRACE(language);
    const LabelMaterial header = HeaderMaterial(language);
    EXPECT_TRUE(header.bold);
    EXPECT_GT(header.outlineWidth, 0);
    EXPECT_GT(header.outlineColor.a, 0);
    EXPECT_GT(header.shadowColor.a, 0);
    // With a zero offset the shadow would lie straight behind the letters.
    EXPECT_NE(header.shadowOffset, (Vec2{0, 0}));
  }
  const LabelMaterial description = DescriptionMaterial();
  EXPECT_FALSE(description.bold);
  EXPECT_EQ(description.outlineWidth, 0);
  EXPECT_EQ(description.shadowColor.a, 0);
  EXPECT_EQ(description.faceColor.a, 1);
}

}  // namespace
}  // namespace pb::text_content
