// Scroll views (drag, inertia, clamping, normalised position) and sliders (press, drag, clamping).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/rect_clip.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "tests/platform/ui/ui_test_support.h"

namespace pb::testing {
namespace {

// A 1000-unit-high viewport at the bottom of the screen with 3000 units of content: 2000 units of scroll.
class ScrollTest : public UiSceneTest {
 protected:
  ScrollTest() {
    GameObject& view = AddElement({0, 0, 1080, 1000}, "view");
    view.AddComponent<RectClip>();
    scroll = &view.AddComponent<ScrollRect>();
    content = &view.CreateChild("content").AddComponent<RectTransform>();
    // Pinned to the view's top centre, so anchoredPosition.y is 0 at the top and grows as the
    // content moves up, to 3000 - 1000 = 2000 at the bottom.
    content->SetFixed({0.5f, 1}, {1080, 3000});
    scroll->content = content;
  }
  // Drags from y0 to y1 in `steps` frames and releases.
  void Drag(float y0, float y1, int steps) {
    Down({500, y0});
    Frame();
    for (int i = 1; i <= steps; ++i) {
      // The last step lands exactly on y1, so the release there adds no travel: 100 to 600 in 5
      // steps visits 200, 300, 400, 500 and 600.
      Move({500, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps)});
      Frame();
    }
    Up({500, y1});
    Frame();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, StartsAtTheTopAndDragMovesTheContent) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  scroll->inertia = false;
  Drag(100, 600, 5);  // content up by 500
  EXPECT_NEAR(content->anchoredPosition.y, 500, 0.01f);
  // 1 is the top and 0 the bottom, so 500 of 2000 units scrolled reads 1 - 500 / 2000 = 0.75.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
}

TEST_F(ScrollTest, KeepsMovingAfterReleaseAndSlowsDown) {
  Drag(100, 500, 4);  // 100 units per frame
  const float atRelease = content->anchoredPosition.y;
  const float speedAtRelease = scroll->velocity();
  EXPECT_GT(speedAtRelease, 0);
  Frames(10);
  const float after = content->anchoredPosition.y;
  EXPECT_GT(after, atRelease);
  EXPECT_LT(scroll->velocity(), speedAtRelease);
  Frames(600);
  // Compared exactly: the speed has to become zero, not merely shrink towards it, or the content
  // would still creep in the next frame.
  EXPECT_EQ(scroll->velocity(), 0);  // it comes to rest
  const float rest = content->anchoredPosition.y;
  Frame();
  EXPECT_EQ(content->anchoredPosition.y, rest);
}

TEST_F(ScrollTest, WithoutInertiaItStopsOnRelease) {
  scroll->inertia = false;
  Drag(100, 500, 4);
  const float atRelease = content->anchoredPosition.y;
  Frames(10);
  EXPECT_EQ(content->anchoredPosition.y, atRelease);
}

// Pointer y grows upwards, so 600 to 100 pulls the content below its top and 0 to 1900 pushes it
// up. The second drag is 100 short of the 2000 units of scroll, so the content gets there on the
// speed left at release.
struct ClampCase {
  const char* name;
  ScrollMovement movement;
  float dragFrom, dragTo;
  float expectedRest;  // anchoredPosition.y after everything settles
};

class ScrollClampTest : public ScrollTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScrollClampTest, EndsWithinTheContent) {
  const ClampCase& c = GetParam();
  scroll->movementType = c.movement;
  Drag(c.dragFrom, c.dragTo, 4);
  // Only clamped movement must be in range right after the release; elastic movement may still lie
  // outside and has the frames below to return.
  if (c.movement == ScrollMovement::clamped) {
    EXPECT_GE(content->anchoredPosition.y, -0.01f);
    EXPECT_LE(content->anchoredPosition.y, 2000.01f);
  }
  Frames(600);
  EXPECT_NEAR(content->anchoredPosition.y, c.expectedRest, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollClampTest,
    ::testing::Values(ClampCase{"elasticPastTheTop", ScrollMovement::elastic, 600, 100, 0},
                      ClampCase{"clampedPastTheTop", ScrollMovement::clamped, 600, 100, 0},
                      ClampCase{"elasticPastTheBottom", ScrollMovement::elastic, 0, 1900, 2000},
                      ClampCase{"clampedPastTheBottom", ScrollMovement::clamped, 0, 1900, 2000}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScrollTest, ElasticDragOvershootsLessThanThePointerMoves) {
  Down({500, 600});
  Frame();
  Move({500, 100});  // 500 units past the top
  Frame();
  EXPECT_LT(content->anchoredPosition.y, 0);
  EXPECT_GT(content->anchoredPosition.y, -500);
  Up({500, 100});
  Frame();
}

TEST_F(ScrollTest, NormalisedPositionSetAndGet) {
  std::vector<float> raised;
  SubscriptionBag bag;
  bag += scroll->OnValueChanged().Subscribe([&](float position) { raised.push_back(position); });
  // The expected y is (1 - position) * 2000 with the position limited to 0..1: 0.5 gives 1000, -3
  // counts as 0 and 7 as 1.
  for (const auto& [set, expectedY, expectedGet] : std::vector<std::tuple<float, float, float>>{
           {0, 2000, 0}, {0.5f, 1000, 0.5f}, {1, 0, 1}, {-3, 2000, 0}, {7, 0, 1}}) {
    scroll->SetVerticalNormalizedPosition(set);
    EXPECT_NEAR(content->anchoredPosition.y, expectedY, 0.01f) << set;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), expectedGet, 1e-4f) << set;
  }
  // From 0 the content goes to 2000, 1000, 0, 2000 and 0, a move each time, so each setting raises
  // one event.
  EXPECT_EQ(raised.size(), 5u);
  scroll->SetVerticalNormalizedPosition(1);  // already there: nothing moves
  EXPECT_EQ(raised.size(), 5u);
}

TEST_F(ScrollTest, ContentShorterThanTheViewStaysAtTheTop) {
  // 400 units in a 1000-unit view leave nothing to scroll, so the position reads 1 whatever is
  // set.
  content->sizeDelta.y = 400;
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  Drag(100, 500, 4);
  Frames(600);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

// A slider 1000 units wide from x 40, values 0..10.
class SliderTest : public UiSceneTest {
 protected:
  SliderTest() {
    GameObject& object = AddElement({40, 100, 1000, 60}, "slider");
    slider = &object.AddComponent<Slider>();
    slider->maxValue = 10;
    fill = &object.CreateChild("fill").AddComponent<RectTransform>();
    // The anchors start with no width at the left edge; the slider moves anchorMax.x to the
    // value's share of the range, 0.25 for 2.5 of 10.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0, 1};
    slider->fillRect = fill;
    subscriptions += slider->OnValueChanged().Subscribe([this](float value) { changes.push_back(value); });
    Frame();
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> changes;
  // Declared after changes, so it is destroyed before the vector its callback writes to.
  SubscriptionBag subscriptions;
};

TEST_F(SliderTest, PressSetsTheValueAndDragFollowsClamped) {
  Down({290, 130});  // a quarter along
  Frame();
  // The track starts at x 40 and 100 units of it make one value: (290 - 40) / 100 = 2.5.
  EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
  EXPECT_NEAR(fill->anchorMax.x, 0.25f, 1e-4f);
  Move({295, 130});  // below the drag threshold: sliders follow at once
  Frame();
  EXPECT_NEAR(slider->value(), 2.55f, 1e-4f);
  Move({5000, 130});  // far right of the track
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // The move and the release share one frame and one point, and the list below holds a single 0
  // for both.
  Move({-300, 130});
  Up({-300, 130});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 2.55f, 10, 0}));
}

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnlyChanges) {
  struct Case {
    bool wholeNumbers;
    float set, expected;
  };
  // The order matters: each result differs from the one before it, so each case adds one entry to
  // changes. NaN gives the minimum 0 rather than keeping the 10 set before it.
  for (const Case& c : {Case{false, 4.25f, 4.25f}, Case{false, -1, 0}, Case{false, 11, 10},
                        Case{false, std::nanf(""), 0}, Case{true, 4.6f, 5}, Case{true, 4.4f, 4}}) {
    slider->wholeNumbers = c.wholeNumbers;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{4.25f, 0, 10, 0, 5, 4}));
  // 4 is already the value, so it notifies nobody; 7 does change the value but silently, which
  // leaves the count at 6.
  slider->SetValue(4);
  slider->SetValueWithoutNotify(7);
  EXPECT_FLOAT_EQ(slider->value(), 7);
  EXPECT_EQ(changes.size(), 6u);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
  slider->interactable = false;
  // An interactable slider would read 5 at x 540 and 7.6 at x 800, so a value still at 0 means
  // press and drag were both ignored.
  Down({540, 130});
  Move({800, 130});
  Up({800, 130});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace pb::testing
