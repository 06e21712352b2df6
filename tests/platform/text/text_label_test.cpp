/*
 * Drives a text label through its setters and its layout to check when it rebuilds its quads,
 * which faces it picks, what size it asks for and where its text resources come from. The fixture
 * places one label under a canvas of fixed size and works without a graphics context, so the draw
 * list stays empty and the label's build counter is the evidence. A change takes effect at the
 * next collection, so the tests change something first and then collect or measure.
 */
#include "platform/ui/text_label.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/text/text_test_fonts.h"

namespace pb {
namespace {

const FontAsset kLatinAsset{.faces = {{testing::kLatinRegular, 0}, {testing::kFallbackRegular, 0}},
                            .boldFaces = {{testing::kLatinBold, 0}, {"fonts/fallback-bold.otf", 0}}};
// Has no bold faces on purpose: tests use it to see a bold material fall back to the regular
// chain.
const FontAsset kChineseAsset{.faces = {{testing::kChineseRegular, 0}, {testing::kFallbackRegular, 0}},
                              .boldFaces = {}};

// A label on a 1080 × 1920 canvas, measured and collected without a graphics context.
class TextLabelTest : public ::testing::Test {
 protected:
  // The label sits below the canvas object, so the canvas size set here governs its scale. The
  // font size 48 and the box width 400 set below are repeated as plain numbers in the measuring
  // test and must be changed together with it.
  TextLabelTest() : resources(testing::ContentFolder(), 256) {
    GameObject& root = engine.activeScene().CreateObject("canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
    canvas->SetTargetSizeForTests({1080, 1920});
    GameObject& object = root.CreateChild("label");
    layout = &object.AddComponent<RectTransform>();
    layout->SetFixed({0.5f, 0.5f}, {400, 200});
    label = &object.AddComponent<TextLabel>(resources);
    label->SetFontAsset(kLatinAsset);
    label->SetFontSize(48);
    label->SetText("Level 12");
  }

  // Returns the running total of quad builds since the label was made, not the builds of this
  // call. Callers compare it with an earlier total.
  int Collect() {
    std::vector<UIDraw> draws;
    label->CollectDraws(draws);
    EXPECT_TRUE(draws.empty()) << "no graphics context: nothing is drawn";
    return label->quadBuilds();
  }

  Engine engine;
  TextResources resources;
  Canvas* canvas = nullptr;
  RectTransform* layout = nullptr;
  TextLabel* label = nullptr;
};

TEST_F(TextLabelTest, RebuildsQuadsOnlyWhenTheirGeometryChanges) {
  // The first collection builds the quads and the second, with nothing changed, reuses them.
  ASSERT_EQ(Collect(), 1);
  EXPECT_EQ(Collect(), 1);

  // A change to apply and whether it must cost a build. The steps run in order on one label, so
  // each starts from the state the earlier ones left behind.
  struct Step {
    const char* change;
    std::function<void(TextLabel&, RectTransform&, Canvas&)> apply;
    bool rebuilds;
  };
  const Step steps[] = {
      {"tint",
       [](TextLabel& l, RectTransform&, Canvas&) {
         l.color = {1, 0, 0, 0.5f};
       },
       false},
      {"face colour",
       [](TextLabel& l, RectTransform&, Canvas&) {
         // Works on a copy of the current material and hands it back, so the fields not mentioned
         // keep their values.
         LabelMaterial m = l.labelMaterial();
         m.faceColor = {0, 1, 0, 1};
         l.SetLabelMaterial(m);
       },
       false},
      {"same text", [](TextLabel& l, RectTransform&, Canvas&) { l.SetText("Level 12"); }, false},
      {"same font asset", [](TextLabel& l, RectTransform&, Canvas&) { l.SetFontAsset(kLatinAsset); }, false},
      {"moved",
       [](TextLabel&, RectTransform& r, Canvas&) {
         r.anchoredPosition = {30, 40};
       },
       false},
      {"text", [](TextLabel& l, RectTransform&, Canvas&) { l.SetText("Level 13"); }, true},
      {"font asset", [](TextLabel& l, RectTransform&, Canvas&) { l.SetFontAsset(kChineseAsset); }, true},
      {"font size", [](TextLabel& l, RectTransform&, Canvas&) { l.SetFontSize(60); }, true},
      {"alignment",
       [](TextLabel& l, RectTransform&, Canvas&) {
         l.SetAlignment(HorizontalAlignment::center, VerticalAlignment::middle);
       },
       true},
      {"outline",
       [](TextLabel& l, RectTransform&, Canvas&) {
         LabelMaterial m = l.labelMaterial();
         m.outlineWidth = 3;
         m.outlineColor = {0, 0, 0, 1};
         l.SetLabelMaterial(m);
       },
       true},
      {"outline colour only",
       [](TextLabel& l, RectTransform&, Canvas&) {
         // The width of 3 from the outline step is still in place. A new colour alone leaves the
         // quads where they are.
         LabelMaterial m = l.labelMaterial();
         m.outlineColor = {0, 0, 1, 1};
         l.SetLabelMaterial(m);
       },
       false},
      {"shadow",
       [](TextLabel& l, RectTransform&, Canvas&) {
         LabelMaterial m = l.labelMaterial();
         m.shadowColor = {0, 0, 0, 0.5f};
         m.shadowOffset = {0, 3};
         l.SetLabelMaterial(m);
       },
       true},
      {"bold",
       [](TextLabel& l, RectTransform&, Canvas&) {
         LabelMaterial m = l.labelMaterial();
         m.bold = true;
         l.SetLabelMaterial(m);
         // An earlier step left the label on the asset without bold faces, where bold would pick
         // the same chain. Going back to the Latin asset gives it bold faces to pick. Both changes
         // come before one collection, so they cost one build.
         l.SetFontAsset(kLatinAsset);
       },
       true},
      {"resized",
       [](TextLabel&, RectTransform& r, Canvas&) {
         r.sizeDelta = {500, 200};
       },
       true},
      {"canvas scale",
       [](TextLabel&, RectTransform&, Canvas& c) {
         // Half the earlier size in both directions, so the canvas scale changes while the label's
         // own settings do not.
         c.SetTargetSizeForTests({540, 960});
       },
       true},
      {"wrapping", [](TextLabel& l, RectTransform&, Canvas&) { l.SetWrapping(true); }, true},
      {"line spacing", [](TextLabel& l, RectTransform&, Canvas&) { l.SetLineSpacing(1.2f); }, true},
  };
  int builds = label->quadBuilds();
  for (const Step& step : steps) {
    step.apply(*label, *layout, *canvas);
    // The expected total rises by exactly one, so a step that builds twice fails as well as one
    // that does not build. Eleven of the steps rebuild, taking the total from 1 to 12.
    if (step.rebuilds) ++builds;
    EXPECT_EQ(Collect(), builds) << step.change;
  }
}

// The chain depends on both the material and the asset, so it must be chosen again when either
// changes. The bold material stays set while the asset is swapped, and is cleared before the Latin
// asset returns.
TEST_F(TextLabelTest, BoldMaterialSwapsToTheBoldFacesWhenTheAssetHasThem) {
  EXPECT_EQ(label->fontChain().face(0).name(), testing::kLatinRegular);
  LabelMaterial bold;
  bold.bold = true;
  label->SetLabelMaterial(bold);
  EXPECT_EQ(label->fontChain().face(0).name(), testing::kLatinBold);
  label->SetFontAsset(kChineseAsset);  // no bold faces: the regular chain
  EXPECT_EQ(label->fontChain().face(0).name(), testing::kChineseRegular);
  label->SetLabelMaterial(LabelMaterial{});
  label->SetFontAsset(kLatinAsset);
  EXPECT_EQ(label->fontChain().face(0).name(), testing::kLatinRegular);
}

TEST_F(TextLabelTest, PreferredSizeIsTheTextsOwnOrItsWrappedHeight) {
  const FontChain chain =
      resources.fonts().Chain({{testing::kLatinRegular, 0}, {testing::kFallbackRegular, 0}});
  label->SetText("a few words that need two lines");
  // Without wrapping the box plays no part: the size is exactly what measuring the text at 48
  // gives.
  EXPECT_EQ(label->PreferredSize(), MeasureText(label->text(), chain, 48));
  label->SetWrapping(true);
  const Vec2 wrapped = label->PreferredSize();
  // With wrapping the width is the box's 400, and the height is that of the text broken at this
  // width.
  EXPECT_EQ(wrapped.x, 400);
  EXPECT_EQ(wrapped.y, MeasureText(label->text(), chain, 48, 400).y);
  // Makes sure the text really wrapped: one line could not be more than one and a half lines high.
  EXPECT_GT(wrapped.y, 1.5f * MeasureText("a", chain, 48).y);
}

TEST(TextLabelResources, ComeFromTheContainerAndAreOptional) {
  Engine engine;
  GameObject& object = engine.activeScene().CreateObject("label");
  object.AddComponent<RectTransform>();
  TextLabel& label = object.AddComponent<TextLabel>();
  label.SetFontAsset(kLatinAsset);
  label.SetText("Hi");
  Container empty;
  empty.Build();
  // Injecting from a container without text resources must be harmless, and leaves the label
  // without fonts.
  label.Inject(empty);
  EXPECT_EQ(label.PreferredSize(), (Vec2{0, 0}));  // no fonts yet: nothing to measure, nothing drawn
  std::vector<UIDraw> draws;
  label.CollectDraws(draws);
  EXPECT_TRUE(draws.empty());

  TextResources resources(testing::ContentFolder(), 256);
  Container container;
  container.RegisterInstance(resources);
  container.Build();
  // The asset and text set before any fonts existed are kept, so a later injection is enough to
  // make the label measurable without setting them again.
  label.Inject(container);
  EXPECT_GT(label.PreferredSize().x, 0);
}

TEST_F(TextLabelTest, MissingFontFilesAreLoggedAndDrawNothing) {
  ErrorLogCapture log;
  label->SetFontAsset({.faces = {{"fonts/none.ttf", 0}}, .boldFaces = {}});
  EXPECT_EQ(label->PreferredSize(), (Vec2{0, 0}));
  Collect();
  // Measuring and collecting both need the font, yet the failed file is reported once.
  EXPECT_EQ(log.Count("fonts/none.ttf"), 1);
}

}  // namespace
}  // namespace pb
