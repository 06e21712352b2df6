// Labels drawn with the generated fonts on a canvas, read back from its target.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/text/text_resources.h"
#include "platform/text/utf8.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/platform/render/render_test_support.h"

namespace pb {
namespace {

std::filesystem::path ContentFolder() { return PB_CONTENT_DIR; }

// The order of the faces matters: the Latin face comes first and the fallback supplies characters
// it lacks. The test of Chinese text expects both faces in the label's chain.
const FontAsset kLatinStyle{
    .faces = {{"fonts/latin-cyrillic-regular.ttf", 0}, {"fonts/fallback-regular.otf", 0}},
    .boldFaces = {{"fonts/latin-cyrillic-bold.ttf", 0}, {"fonts/fallback-bold.otf", 0}}};

constexpr int kMargin = 8;

// The limit of 16 per channel leaves room for faint antialiasing and rounding. One channel at 16
// or more makes a pixel count as lit, and alpha is not looked at.
bool IsBackground(Rgba8 p) { return p.r < 16 && p.g < 16 && p.b < 16; }

// A 240 × 120 target with a canvas of the same reference size (one unit per pixel), cleared to black, and
// a label filling it less a margin of kMargin.
class TextRenderTest : public ::testing::Test {
 protected:
  TextRenderTest() : resources(ContentFolder()) {
    // Called for its effect, ahead of the first render texture, which needs a graphics context.
    testing::TestContext();
    target = RenderTexture::Create({.width = 240, .height = 120});
    GameObject& root = engine.activeScene().CreateObject("canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
    canvas->referenceResolution = {240, 120};
    canvas->targetTexture = target;
    label = &AddLabel(root);
  }

  // The label's rectangle is its parent's less kMargin on each side, so on the 240-wide canvas
  // text may span x 8 to 232. Left alignment puts the start of a line at a known column, which the
  // pixel checks rely on.
  TextLabel& AddLabel(GameObject& parent) {
    GameObject& object = parent.CreateChild("label");
    object.AddComponent<RectTransform>().SetStretch(kMargin);
    TextLabel& added = object.AddComponent<TextLabel>(resources);
    added.SetFontAsset(kLatinStyle);
    added.SetFontSize(48);
    added.SetAlignment(HorizontalAlignment::left, VerticalAlignment::middle);
    return added;
  }

  Image Render() {
    // Tests render several times into the same target. Painting it black first keeps the glyphs of
    // an earlier frame out of the next count.
    graphics::Blit(*testing::SolidTexture(testing::kBlack), *target,
                   *graphics::CreateDefaultSpriteMaterial());
    canvas->Render();
    return graphics::ReadPixels(*target);
  }

  // Lit pixels in columns [x0, x1) of the whole height.
  static int LitPixels(const Image& image, int x0, int x1) {
    int lit = 0;
    // The column range is cut to the image, so callers may pass ends beyond it, such as end + 1.
    // An empty range gives 0.
    for (int y = 0; y < image.height; ++y)
      for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
        lit += IsBackground(image.Pixel(x, y)) ? 0 : 1;
    return lit;
  }

  Engine engine;
  TextResources resources;
  std::shared_ptr<RenderTexture> target;
  // Both pointers are borrowed: the components belong to objects in the engine's scene.
  Canvas* canvas = nullptr;
  TextLabel* label = nullptr;
};

TEST_F(TextRenderTest, ChineseCharactersUnderTheLatinStyleAreDrawnFromTheFallbackFace) {
  label->SetText("关卡12");
  const Image image = Render();
  // Where each character's advance falls on the line (the label's rectangle starts at x = kMargin).
  const FontChain& chain = label->fontChain();
  ASSERT_EQ(chain.size(), 2) << "is the content built?";
  const std::vector<char32_t> text = DecodeUtf8("关卡12");
  // The test lays the same text out again with the label's own fonts. The size must equal the 48
  // set in AddLabel, or the columns computed below would not match the drawn glyphs.
  const TextLayout layout = LayoutText(text, chain, {.pixelSize = 48});
  // One glyph per character, not per byte: two Chinese characters and two digits. The assertion
  // also guards the indexing below, which reads up to glyphs[2].
  ASSERT_EQ(layout.glyphs.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    const int x0 = kMargin + static_cast<int>(layout.glyphs[static_cast<std::size_t>(i)].x);
    // A character's cell ends where the next glyph starts, so ink in it cannot come from a
    // neighbour's cell. A character missing from both faces would leave its cell too empty to
    // pass.
    const int x1 = kMargin + static_cast<int>(layout.glyphs[static_cast<std::size_t>(i) + 1].x);
    EXPECT_GT(LitPixels(image, x0, x1), 150) << "character " << i;
  }
  const int end = kMargin + static_cast<int>(layout.size.x);
  EXPECT_GT(LitPixels(image, kMargin + static_cast<int>(layout.glyphs[2].x), end + 1), 60);
  // The 4 pixels of slack here, and the 3 on the left below, allow for glyph edges that reach
  // slightly past the advance.
  EXPECT_EQ(LitPixels(image, end + 4, image.width), 0);
  EXPECT_EQ(LitPixels(image, 0, kMargin - 3), 0);
}

TEST_F(TextRenderTest, OutlineSurroundsTheFaceAndTheShadowFallsBelow) {
  LabelMaterial material;
  // Face, outline and shadow each use one pure colour channel, so a pixel can be told apart by its
  // dominant channel. Blended edge pixels pass none of the three tests below and are simply not
  // counted.
  material.faceColor = {0, 1, 0, 1};
  material.outlineColor = {1, 0, 0, 1};
  material.outlineWidth = 4;
  material.shadowColor = {0, 0, 1, 1};
  material.shadowOffset = {0, 12};
  label->SetLabelMaterial(material);
  label->SetText("HI");
  const Image image = Render();
  auto isFace = [](Rgba8 p) { return p.g > 200 && p.r < 60 && p.b < 60; };
  auto isOutline = [](Rgba8 p) { return p.r > 200 && p.g < 60 && p.b < 60; };
  auto isShadow = [](Rgba8 p) { return p.b > 200 && p.r < 60 && p.g < 60; };
  int face = 0, outline = 0, shadow = 0, rowsChecked = 0;
  for (int y = 0; y < image.height; ++y) {
    // -1 means that no such pixel has been found yet. Rows that contain a face pixel also set both
    // values, so the pixel lookups below never use -1.
    int first = -1, last = -1;  // the outermost pixels in the face or the outline colour
    bool hasFace = false;
    for (int x = 0; x < image.width; ++x) {
      const Rgba8 p = image.Pixel(x, y);
      face += isFace(p) ? 1 : 0;
      outline += isOutline(p) ? 1 : 0;
      shadow += isShadow(p) ? 1 : 0;
      hasFace = hasFace || isFace(p);
      if (isFace(p) || isOutline(p)) {
        if (first < 0) first = x;
        last = x;
      }
    }
    // On every row through the face, the outline colour comes before the face and after it.
    if (!hasFace) continue;
    ++rowsChecked;
    EXPECT_TRUE(isOutline(image.Pixel(first, y))) << "row " << y;
    EXPECT_TRUE(isOutline(image.Pixel(last, y))) << "row " << y;
    // Text starts at column 8 and the outline is 4 wide, so nothing of it may appear left of
    // column 4.
    EXPECT_GE(first, kMargin - 4) << "row " << y;
  }
  // Guards against passing with no row examined, since the checks inside the loop run only on rows
  // that contain the face.
  EXPECT_GT(rowsChecked, 20);
  EXPECT_GT(face, 200);
  EXPECT_GT(outline, 200);
  EXPECT_GT(shadow, 50);
  // The shadow shows below the outlined text, not above it.
  int firstShadowRow = image.height, firstOutlineRow = image.height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (isShadow(image.Pixel(x, y))) firstShadowRow = std::min(firstShadowRow, y);
      if (isOutline(image.Pixel(x, y))) firstOutlineRow = std::min(firstOutlineRow, y);
    }
  }
  // Row 0 is the top of the image, so a larger row is further down. A missing shadow would leave
  // image.height here and pass, which is why the shadow pixels are counted above.
  EXPECT_GT(firstShadowRow, firstOutlineRow);
}

TEST_F(TextRenderTest, GlyphsAddedAfterAPageWasUploadedAreDrawnToo) {
  label->SetText("ab");
  // This frame is not inspected; it is drawn so that the atlas page is uploaded with only the
  // first glyphs on it.
  Render();
  // New glyphs land on the page already on the GPU; the next frame must upload them.
  label->SetText("xyz");
  const Image image = Render();
  const float width = label->Measure(0).x;
  EXPECT_GT(LitPixels(image, kMargin, kMargin + static_cast<int>(width) + 1), 200);
  // A single page shows that the new glyphs joined the existing one. On a second page they would
  // get a first upload, and the update of a used page would go untested.
  EXPECT_EQ(resources.atlas().pageCount(), 1);
}

TEST_F(TextRenderTest, ColourChangesRecolourWithoutRebuilding) {
  label->SetText("HI");
  Render();
  // The count is taken after the first frame, so that the initial build is not mistaken for one
  // caused by the colour.
  const int builds = label->quadBuilds();
  label->color = {1, 0, 0, 1};
  const Image image = Render();
  EXPECT_EQ(label->quadBuilds(), builds);
  int red = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Rgba8 p = image.Pixel(x, y);
      // Checked on every pixel: the black background passes, while any text still white would show
      // up in green and blue.
      EXPECT_TRUE(p.g < 8 && p.b < 8) << x << ", " << y;
      red += p.r > 200 ? 1 : 0;
    }
  EXPECT_GT(red, 200);
}

TEST_F(TextRenderTest, AnUnwrappedLineTooWideShrinksIntoItsRectangleWhenAsked) {
  label->SetText("Überspringen!");
  const int right = 240 - kMargin;
  // The overflow is established first; otherwise the checks after shrinking would hold even if
  // shrinking did nothing.
  EXPECT_GT(LitPixels(Render(), right + 1, 240), 0) << "the line overflows at its font size";
  label->SetShrinkToFit(true);
  const Image shrunk = Render();
  EXPECT_EQ(LitPixels(shrunk, right + 1, 240), 0);
  EXPECT_EQ(LitPixels(shrunk, 0, kMargin - 1), 0);
  // Columns 202 to 232 must hold ink, which catches a line shrunk much further than its rectangle
  // requires.
  EXPECT_GT(LitPixels(shrunk, right - 30, right + 1), 0) << "the shrunk line still reaches the right end";
  // A line that fits keeps its size.
  label->SetText("Skip");
  const int fitting = LitPixels(Render(), 0, 240);
  label->SetShrinkToFit(false);
  // Equal pixel counts with shrinking on and off show that the option leaves a line alone when it
  // already fits.
  EXPECT_EQ(LitPixels(Render(), 0, 240), fitting);
}

}  // namespace
}  // namespace pb
