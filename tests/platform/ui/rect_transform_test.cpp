// Layout: the canvas's scale rule, anchored rectangles on several screens, safe areas, nested scale.
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/ui/canvas.h"

namespace pb {
namespace {

::testing::AssertionResult NearRect(const Rect& actual, const Rect& expected) {
  // Wide enough for rounding in the inputs: an anchor of 0.666667 on a height of 2400 gives
  // 1600.0008, not 1600.
  constexpr float kTolerance = 0.01f;
  if (std::abs(actual.x - expected.x) < kTolerance && std::abs(actual.y - expected.y) < kTolerance &&
      std::abs(actual.width - expected.width) < kTolerance &&
      std::abs(actual.height - expected.height) < kTolerance)
    return ::testing::AssertionSuccess();
  // Writes out both rectangles, since a plain boolean check would report no more than false.
  return ::testing::AssertionFailure()
         << "got (" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
         << "), expected (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
         << expected.height << ")";
}

class LayoutTest : public ::testing::Test {
 protected:
  // The canvas gets no size here. A test with elements on it sets the target size before it reads
  // any rectangle.
  LayoutTest() {
    GameObject& root = engine.activeScene().CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
  }
  // Adds an element with a fresh RectTransform; anchors, pivot and size are up to the test.
  RectTransform& Add(GameObject& parent) {
    return parent.CreateChild("element").AddComponent<RectTransform>();
  }
  Engine engine;
  Canvas* canvas = nullptr;
};

struct ScreenCase {
  PixelSize screen;
  float scale;      // target pixels per canvas unit
  Vec2 canvasSize;  // in canvas units
};

class CanvasScaleTest : public LayoutTest, public ::testing::WithParamInterface<ScreenCase> {};

// The scale is the smaller of screen width / 1080 and screen height / 1920, so the whole reference
// area fits. The other side then has screen pixels left over, which become extra canvas units.
TEST_P(CanvasScaleTest, TheReferenceAreaFitsAndTheRestExtendsTheCanvas) {
  const ScreenCase& c = GetParam();
  canvas->SetTargetSizeForTests(c.screen);
  EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
  EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.5f);
  EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.5f);
  // The half unit allows for rounding; neither side of the canvas may be shorter than the
  // reference.
  EXPECT_GE(canvas->CanvasSize().x + 0.5f, canvas->referenceResolution.x);
  EXPECT_GE(canvas->CanvasSize().y + 0.5f, canvas->referenceResolution.y);
}

// On the tablet the ratios are 1536 / 1080 = 1.42 and 2048 / 1920 = 1.07. The smaller one wins,
// and 1536 / 1.0667 gives a canvas 1440 wide. On 720 × 1600 the width decides with 2 / 3, and the
// height becomes 2400.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1, {1080, 1920}},
                                           ScreenCase{{360, 640}, 1.0f / 3, {1080, 1920}},
                                           ScreenCase{{1080, 2400}, 1, {1080, 2400}},
                                           ScreenCase{{720, 1600}, 2.0f / 3, {1080, 2400}},
                                           ScreenCase{{540, 960}, 0.5f, {1080, 1920}},
                                           // a wide tablet: height decides, the canvas gets wider
                                           ScreenCase{{1536, 2048}, 2048.0f / 1920, {1440, 1920}}));

// One element's layout on one screen, in target pixels.
struct AnchorCase {
  const char* name;
  PixelSize screen;
  // The size is the parent's span between the two anchors plus `sizeDelta`, which may be negative.
  // The pivot point of the element lands at the anchor plus `anchoredPosition`. These are canvas
  // units, unlike the expected rectangle.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;
};

class AnchorLayoutTest : public LayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayoutTest, ResolvesTheScreenRectangle) {
  const AnchorCase& c = GetParam();
  canvas->SetTargetSizeForTests(c.screen);
  RectTransform& element = Add(canvas->gameObject());
  element.anchorMin = c.anchorMin;
  element.anchorMax = c.anchorMax;
  element.pivot = c.pivot;
  element.anchoredPosition = c.anchoredPosition;
  element.sizeDelta = c.sizeDelta;
  EXPECT_TRUE(NearRect(element.ScreenRect(), c.expected));
}

// On the small phone the scale is 1 / 3, so 300 × 90 units are 100 × 30 pixels, centred at (180,
// 320): left 130, bottom 305. With insets, 1080 - 100 and 1920 - 200 units at half scale give 490
// × 860 pixels. For the pivot outside, the element's left edge is 10 units right of the screen's
// edge at 1080.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorLayoutTest,
                         ::testing::Values(AnchorCase{"centredFixedSize",
                                                      {1080, 1920},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {440, 910, 200, 100}},
                                           AnchorCase{"centredOnSmallPhone",
                                                      {360, 640},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {300, 90},
                                                      {130, 305, 100, 30}},
                                           AnchorCase{"topCentreBarOnTallPhone",
                                                      {1080, 2400},
                                                      {0.5f, 1},
                                                      {0.5f, 1},
                                                      {0.5f, 1},
                                                      {0, -20},
                                                      {600, 100},
                                                      {240, 2280, 600, 100}},
                                           AnchorCase{"bottomLeftWithOffset",
                                                      {720, 1280},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {30, 60},
                                                      {150, 150},
                                                      {20, 40, 100, 100}},
                                           AnchorCase{"stretchWithInsets",
                                                      {540, 960},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-100, -200},
                                                      {25, 50, 490, 860}},
                                           AnchorCase{"stretchedAcrossTheTopThird",
                                                      {1080, 2400},
                                                      {0, 0.666667f},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 1600, 1080, 800}},
                                           AnchorCase{"rightEdgePivotOutside",
                                                      {1080, 1920},
                                                      {1, 0.5f},
                                                      {1, 0.5f},
                                                      {0, 0.5f},
                                                      {10, 0},
                                                      {50, 50},
                                                      {1090, 935, 50, 50}}),
                         [](const ::testing::TestParamInfo<AnchorCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(LayoutTest, ChildrenLayOutInsideTheirParentAndScaleWithIt) {
  canvas->SetTargetSizeForTests({540, 960});  // half scale
  RectTransform& panel = Add(canvas->gameObject());
  panel.SetFixed({0.5f, 0.5f}, {400, 400});  // canvas units 340..740 across: pixels 170..370
  RectTransform& corner = Add(panel.gameObject());
  // Given just an anchor, SetFixed puts the pivot at the same point, so the element ends flush
  // with the panel's corner and does not straddle it.
  corner.SetFixed({1, 1}, {100, 50});  // in the panel's top-right corner
  EXPECT_TRUE(NearRect(panel.ScreenRect(), {170, 380, 200, 200}));
  // In canvas units the panel's top right is (740, 1160). The element runs from (640, 1110) to
  // there, and half of that is (320, 555).
  EXPECT_TRUE(NearRect(corner.ScreenRect(), {320, 555, 50, 25}));

  // Scaling the panel by 2 about its centre doubles the child's size and distance from the centre.
  panel.gameObject().transform().localScale = {2, 2, 1};
  EXPECT_TRUE(NearRect(panel.ScreenRect(), {70, 280, 400, 400}));
  // The panel's centre is at pixel (270, 480). The child's lower left was 50 right of it and 75
  // above it; doubled, that is 100 and 150, so (370, 630).
  EXPECT_TRUE(NearRect(corner.ScreenRect(), {370, 630, 100, 50}));
  // Round trip through the element's own units.
  const Vec2 local = corner.ScreenToLocal({430, 660});
  const Vec2 back = corner.LocalToScreen(local);
  EXPECT_NEAR(back.x, 430, 1e-3f);
  EXPECT_NEAR(back.y, 660, 1e-3f);
}

// Builds a turn about z, counter-clockwise for positive degrees. Dividing by 360 and not 180 gives
// the half angle that a quaternion needs: 90 degrees become pi / 4, with sine and cosine both
// about 0.707.
Quaternion ZTurn(float degrees) {
  const float half = degrees * std::numbers::pi_v<float> / 360;
  return {0, 0, std::sin(half), std::cos(half)};
}

::testing::AssertionResult NearPoint(Vec2 actual, Vec2 expected) {
  if (std::abs(actual.x - expected.x) < 0.01f && std::abs(actual.y - expected.y) < 0.01f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << "), expected ("
                                       << expected.x << ", " << expected.y << ")";
}

TEST_F(LayoutTest, TurningAnElementTurnsItAndItsChildrenAboutItsPivot) {
  canvas->SetTargetSizeForTests({540, 960});  // half scale
  RectTransform& bar = Add(canvas->gameObject());
  bar.SetFixed({0, 0}, {400, 100}, {500, 500});  // pivot at its centre: pixels (250, 250)
  // Set after SetFixed, since that call places the pivot as well and would overwrite it.
  bar.pivot = {0.5f, 0.5f};
  RectTransform& tip = Add(bar.gameObject());
  tip.SetFixed({1, 0.5f}, {20, 20});
  tip.pivot = {0.5f, 0.5f};  // centred on the bar's right end
  bar.gameObject().transform().localRotation = ZTurn(90);

  // A quarter turn counter-clockwise: the bar stands upright and its right end points up.
  EXPECT_TRUE(NearRect(bar.ScreenRect(), {225, 150, 50, 200}));
  // The right end was 100 pixels from the pivot and is now straight above it, at (250, 350). The
  // tip of 10 × 10 pixels is centred there.
  EXPECT_TRUE(NearRect(tip.ScreenRect(), {245, 345, 10, 10}));
  EXPECT_TRUE(NearPoint(bar.LocalToScreen({200, 0}), {250, 350}));
  EXPECT_TRUE(NearPoint(bar.ScreenToLocal({250, 350}), {200, 0}));
  // The drawing matrix maps own units the same way.
  const Vec3 drawn = TransformPoint(bar.LocalToScreenMatrix(), {200, 50, 0});
  EXPECT_TRUE(NearPoint({drawn.x, drawn.y}, bar.LocalToScreen({200, 50})));

  // A turned child under a turned, scaled parent: the turns add up.
  bar.gameObject().transform().localScale = {2, 2, 1};
  tip.gameObject().transform().localRotation = ZTurn(-90);
  // The parent's 90 degrees and the child's -90 cancel out, so the tip is upright again. The scale
  // of 2 moves its centre to 200 pixels above the pivot, (250, 450), and makes it 20 × 20.
  EXPECT_TRUE(NearRect(tip.ScreenRect(), {240, 440, 20, 20}));
  // Ten of the tip's own units are 5 pixels at half scale and 10 with the parent's scale, and they
  // point right because the turns cancel.
  EXPECT_TRUE(NearPoint(tip.LocalToScreen({10, 0}), {260, 450}));
}

// Points of target pixels against a 400 × 100 bar centred at (540, 960), turned by an angle.
struct TurnedHitCase {
  const char* name;
  float degrees;
  // Target pixels equal canvas units here, as the test uses the reference screen with a scale of
  // 1.
  Vec2 point;
  bool inside;
};

class TurnedHitTest : public LayoutTest, public ::testing::WithParamInterface<TurnedHitCase> {};

// A turned element's ScreenRect is the upright box around it, which is larger than the element. A
// hit has to be tested in the element's own units instead.
TEST_P(TurnedHitTest, HitsFollowTheTurnedRectangleNotItsBounds) {
  const TurnedHitCase& c = GetParam();
  canvas->SetTargetSizeForTests({1080, 1920});
  RectTransform& bar = Add(canvas->gameObject());
  bar.SetFixed({0.5f, 0.5f}, {400, 100});
  bar.gameObject().transform().localRotation = ZTurn(c.degrees);
  EXPECT_EQ(bar.ContainsScreenPoint(c.point), c.inside);
}

// At 45 degrees, (660, 1080) is 120 right of the centre and 120 above it: about 170 along the bar
// and 0 across, inside the half sizes of 200 and 50. (700, 800) is 160 right and 160 below: 0
// along but 226 across. The edge case (740, 1010) lies exactly at 200 and 50, so the edges count
// as inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedHitTest,
    ::testing::Values(TurnedHitCase{"unturnedEnd", 0, {735, 960}, true},
                      TurnedHitCase{"unturnedEdgeIncluded", 0, {740, 1010}, true},
                      TurnedHitCase{"unturnedAbove", 0, {540, 1015}, false},
                      TurnedHitCase{"quarterTurnEndLeftBehind", 90, {735, 960}, false},
                      TurnedHitCase{"quarterTurnTop", 90, {540, 1155}, true},
                      TurnedHitCase{"halfTurnIsTheSameBar", 180, {370, 1000}, true},
                      // At 45 degrees the bounds are a 354-unit square; its corners are empty.
                      TurnedHitCase{"eighthTurnAlongTheDiagonal", 45, {660, 1080}, true},
                      TurnedHitCase{"eighthTurnCornerOfTheBounds", 45, {700, 800}, false}),
    [](const ::testing::TestParamInfo<TurnedHitCase>& param) { return std::string(param.param.name); });

TEST_F(LayoutTest, AnElementScaledToNothingTakesNoPointEvenAtItsPivot) {
  canvas->SetTargetSizeForTests({1080, 1920});
  RectTransform& bar = Add(canvas->gameObject());
  bar.SetFixed({0.5f, 0.5f}, {400, 100});
  // A scale of 0 cannot be undone, so no screen point has a matching point in the element's units.
  // The answer has to be false, even at the pivot, onto which the whole element shrinks.
  bar.gameObject().transform().localScale = {0, 0, 1};
  // Tried unturned and turned, as the result must not depend on the angle.
  for (const float degrees : {0.0f, 30.0f}) {
    bar.gameObject().transform().localRotation = ZTurn(degrees);
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 960})) << degrees;
  }
}

TEST_F(LayoutTest, ObjectsWithoutARectTransformPassTheirParentsRectangleThrough) {
  canvas->SetTargetSizeForTests({1080, 1920});
  RectTransform& panel = Add(canvas->gameObject());
  panel.SetFixed({0, 0}, {500, 500}, {100, 100});
  GameObject& plain = panel.gameObject().CreateChild("plain");
  RectTransform& inner = Add(plain);
  // The inset of 50 counts from the panel, found past the plain object: 100 + 50 = 150 for the
  // corner and 500 - 2 × 50 = 400 for the size.
  inner.SetStretch(50);
  EXPECT_TRUE(NearRect(inner.ScreenRect(), {150, 150, 400, 400}));
  // The search for the canvas also goes on through the object without a rectangle.
  EXPECT_EQ(inner.canvas(), canvas);
}

TEST_F(LayoutTest, SafeAreaLeavesTheInsetsOut) {
  canvas->SetTargetSizeForTests({1080, 2400});
  canvas->topInset = 90;
  canvas->bottomInset = 60;
  GameObject& safeObject = canvas->gameObject().CreateChild("safe");
  RectTransform& safe = safeObject.AddComponent<RectTransform>();
  safeObject.AddComponent<SafeArea>();
  RectTransform& topBar = Add(safeObject);
  topBar.SetFixed({0.5f, 1}, {1080, 100});
  topBar.pivot = {0.5f, 1};
  // The area starts above the bottom inset at 60 and is 2400 - 90 - 60 = 2250 high, so its top is
  // at 2310.
  EXPECT_TRUE(NearRect(safe.ScreenRect(), {0, 60, 1080, 2250}));
  // Anchored to the safe area and not to the screen, the bar ends at 2310 and starts at 2210.
  EXPECT_TRUE(NearRect(topBar.ScreenRect(), {0, 2210, 1080, 100}));
  // Insets larger than the screen leave an empty, not negative, area.
  canvas->topInset = 5000;
  // The new inset shows at once, without a frame in between: the rectangle is read right after the
  // change.
  EXPECT_GE(safe.ScreenRect().height, 0);
}

// An element needs a canvas above it for its scale and size. Without one the result is a default
// rectangle and a null canvas, so callers have to expect both.
TEST_F(LayoutTest, AnElementOutsideAnyCanvasHasNoRectangle) {
  GameObject& loose = engine.activeScene().CreateObject("loose");
  RectTransform& element = loose.AddComponent<RectTransform>();
  EXPECT_EQ(element.ScreenRect(), Rect{});
  EXPECT_EQ(element.canvas(), nullptr);
}

}  // namespace
}  // namespace pb
