// The line caps and the border-path markers as the gameplay components build them, without graphics.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "content/border_ends_controller.h"
#include "content/decoration_builder.h"
#include "content/line_ends_controller.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/frame_time.h"
#include "platform/game_object.h"
#include "tests/support/vector_assertions.h"

namespace pb {
namespace {

// Places, shows and hides the line caps and the border markers, and checks transforms, active
// flags and animations instead of pixels. Every fixture builds its decorations under a holder that
// is moved and turned, so a value written as local where a world value is meant gives a wrong
// result. The cap tests need no frames, since their calls act at once. The marker tests step the
// engine, because hiding hands over to a separate object whose animation has to run out.
constexpr float kPi = 3.14159265f;

// A quaternion holds the sine and cosine of half the angle, so a turn by kPi is about (0, 0, 1, 0)
// and points the x axis at -x.
Quaternion AboutZ(float radians) { return {0, 0, std::sin(radians / 2), std::cos(radians / 2)}; }

// Where a rotation turns the x axis: a readable way to compare rotations.
Vec3 Heading(Quaternion rotation) { return Rotate(rotation, {1, 0, 0}); }

// The decorations hang under an object that is moved and turned, as the gameplay components are under
// the game's objects: world values must still come out as given.
class DecorationsTest : public ::testing::Test {
 protected:
  // This runs before the members of the derived fixtures are initialised, so the caps and markers
  // are built under a holder that has already been moved and turned.
  DecorationsTest() {
    holder.transform().localPosition = {2, -1, 0};
    holder.transform().localRotation = AboutZ(kPi / 2);
  }

  // Must stay above the holder, which is created in this engine's scene. Members are initialised
  // in the order of declaration.
  Engine engine;
  GameObject& holder = engine.activeScene().CreateObject("Gameplay");
  DecorationArt art;  // no graphics: nothing to draw, everything else as in the game
};

class LineEndsTest : public DecorationsTest {
 protected:
  LineEndsController& ends = BuildLineEnds(holder.CreateChild("LineEnds"), art, nullptr);
};

struct CapCase {
  const char* label;
  bool moving;
  Vec3 pos;
  // In radians about the z axis.
  float angle;
  float lineWidth;
};

void PrintTo(const CapCase& c, std::ostream* out) { *out << c.label; }

// The fixture comes from one base and the case from the other, because plain tests without a
// parameter use LineEndsTest too.
class CapPlacementTest : public LineEndsTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CapPlacementTest, ACapTakesTheWorldPoseAndThreeTimesTheLineWidth) {
  const CapCase& c = GetParam();
  Transform& cap = c.moving ? ends.MovingEnd : ends.StartEnd;
  Transform& other = c.moving ? ends.StartEnd : ends.MovingEnd;
  // A copy taken before the move, so that a setter that moved the wrong cap, or both, is noticed.
  const Vec3 otherBefore = other.Position();
  if (c.moving)
    ends.SetMovingEnd(c.pos, AboutZ(c.angle), c.lineWidth);
  else
    ends.SetStartEnd(c.pos, AboutZ(c.angle), c.lineWidth);
  EXPECT_TRUE(Near(cap.Position(), c.pos));
  // Comparing headings avoids a false difference, since a quaternion and its negative describe the
  // same rotation.
  EXPECT_TRUE(Near(Heading(cap.Rotation()), {std::cos(c.angle), std::sin(c.angle), 0}));
  // A line width of 0.1 gives a scale of 0.3, and 0.25 gives 0.75. The local scale can be compared
  // directly because the holder is not scaled.
  const float size = 3 * c.lineWidth;
  EXPECT_TRUE(Near(cap.localScale, {size, size, size}));
  EXPECT_TRUE(Near(other.Position(), otherBefore)) << "the other cap stays where it was";
}

// The three angles cover no turn, a slanted heading and a full half turn.
INSTANTIATE_TEST_SUITE_P(LineEnds, CapPlacementTest,
                         ::testing::Values(CapCase{"start cap", false, {1, 2, 0}, 0, 0.1f},
                                           CapCase{"moving cap", true, {-3, 0.5f, 0}, kPi / 3, 0.25f},
                                           CapCase{"moving cap heading back", true, {0, 0, 0}, kPi, 0.02f}));

TEST_F(LineEndsTest, EachShowAndHideSwitchesOnlyItsOwnPart) {
  EXPECT_FALSE(ends.StartEnd.gameObject().activeSelf()) << "caps wait for the first drawing frame";
  EXPECT_FALSE(ends.MovingEnd.gameObject().activeSelf());
  // Member function pointers let one loop put each pair of calls through the same steps.
  struct Switch {
    const char* label;
    void (LineEndsController::*show)();
    void (LineEndsController::*hide)();
    Transform& part;
  };
  const Switch switches[] = {
      {"start", &LineEndsController::ShowStartEnd, &LineEndsController::HideStartEnd, ends.StartEnd},
      {"moving", &LineEndsController::ShowMovingEnd, &LineEndsController::HideMovingEnd, ends.MovingEnd},
      {"moving child", &LineEndsController::ShowMovingEndChild, &LineEndsController::HideMovingEndChild,
       ends.MovingEndChild},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.label);
    (ends.*s.show)();
    // The state of all three parts is noted after showing and compared after a hide and another
    // show. If hiding had switched off a second part, showing this one would not bring that back.
    // Parts shown in an earlier pass stay on, so the later passes have something to lose.
    const bool startBefore = ends.StartEnd.gameObject().activeSelf();
    const bool movingBefore = ends.MovingEnd.gameObject().activeSelf();
    const bool childBefore = ends.MovingEndChild.gameObject().activeSelf();
    EXPECT_TRUE(s.part.gameObject().activeSelf());
    (ends.*s.hide)();
    EXPECT_FALSE(s.part.gameObject().activeSelf());
    (ends.*s.show)();
    EXPECT_EQ(ends.StartEnd.gameObject().activeSelf(), startBefore);
    EXPECT_EQ(ends.MovingEnd.gameObject().activeSelf(), movingBefore);
    EXPECT_EQ(ends.MovingEndChild.gameObject().activeSelf(), childBefore);
  }
}

// The dot gets no position of its own here. It must arrive with the cap, and its size is compared
// in world terms because the cap's scale acts on it too.
TEST_F(LineEndsTest, TheMovingChildDotRidesOnTheMovingCap) {
  ends.ShowMovingEnd();
  ends.SetMovingEnd({4, 4, 0}, AboutZ(0), 0.1f);
  EXPECT_TRUE(Near(ends.MovingEndChild.Position(), {4, 4, 0}));
  EXPECT_LT(ends.MovingEndChild.LossyScale().x, ends.MovingEnd.LossyScale().x) << "a smaller dot";
}

class BorderEndsTest : public DecorationsTest {
 protected:
  // The hide object must carry an animation; the pointer is not checked.
  Animation& HideAnimation(const Transform& hide) { return *hide.gameObject().GetComponent<Animation>(); }
  // One fixed step of the engine, which moves the animations on.
  void Frame() { engine.Step(FrameTime::kFrameStep); }

  // Built after the holder and the art in the base fixture, which it takes as arguments.
  BorderEndsController& markers = BuildBorderEnds(holder.CreateChild("BorderEnds"), art);
};

// Active in the hierarchy is the stricter check: the marker and everything above it must be
// switched on.
TEST_F(BorderEndsTest, ShowingPutsEachMarkerAtItsPoint) {
  markers.ShowStartPoint({1, 2, 0});
  markers.ShowFinPoint({5, -3, 0});
  EXPECT_TRUE(markers.startPoint.gameObject().activeInHierarchy());
  EXPECT_TRUE(markers.finPoint.gameObject().activeInHierarchy());
  EXPECT_TRUE(Near(markers.startPoint.Position(), {1, 2, 0}));
  EXPECT_TRUE(Near(markers.startHideAnim.Position(), {1, 2, 0})) << "the start's hide animation goes along";
  EXPECT_TRUE(Near(markers.finPoint.Position(), {5, -3, 0}));
}

struct MarkerCase {
  const char* label;
  bool fin;
};

void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.label; }

// Show, Hide and the two accessors pick the start or the finish marker from the case, so both are
// held to the same rules.
class MarkerHideTest : public BorderEndsTest, public ::testing::WithParamInterface<MarkerCase> {
 protected:
  void Show(Vec3 pos) {
    if (GetParam().fin)
      markers.ShowFinPoint(pos);
    else
      markers.ShowStartPoint(pos);
  }
  void Hide() {
    if (GetParam().fin)
      markers.HideFinPoint();
    else
      markers.HideStartPoint();
  }
  Transform& Marker() { return GetParam().fin ? markers.finPoint : markers.startPoint; }
  Transform& HideAnim() { return GetParam().fin ? markers.finHideAnim : markers.startHideAnim; }
};

TEST_P(MarkerHideTest, HidingReplaysTheHideAnimationWhereTheMarkerWas) {
  Show({3, 1, 0});
  Hide();
  // The marker itself vanishes at once. What is seen shrinking is the separate hide object, placed
  // where the marker stood.
  EXPECT_FALSE(Marker().gameObject().activeSelf());
  EXPECT_TRUE(HideAnim().gameObject().activeInHierarchy());
  EXPECT_TRUE(Near(HideAnim().Position(), {3, 1, 0}));
  EXPECT_TRUE(HideAnimation(HideAnim()).IsPlaying("Hide"));
  // More steps than the animation needs, so that its end is covered as well.
  for (int i = 0; i < 60; ++i) Frame();
  // The finished clip leaves the object small. The replay below must therefore put the scale back
  // to 1 within the call to Hide, as no frame is stepped before it is checked.
  EXPECT_LT(HideAnim().localScale.x, 1) << "it shrinks as it goes";
  EXPECT_FALSE(HideAnim().gameObject().activeSelf()) << "a short animation, put away when over";

  // The next path's marker replays it from the start, at its own point.
  Show({-2, 0, 0});
  Hide();
  EXPECT_TRUE(HideAnimation(HideAnim()).IsPlaying("Hide"));
  EXPECT_FLOAT_EQ(HideAnim().localScale.x, 1);
  EXPECT_TRUE(Near(HideAnim().Position(), {-2, 0, 0}));
}

// Three ways for a marker not to be visible: never shown, already hidden, and shown but switched
// off through its parent. In none of them may the hide animation start.
TEST_P(MarkerHideTest, HidingAHiddenMarkerPlaysNothing) {
  Hide();  // never shown
  EXPECT_FALSE(HideAnim().gameObject().activeSelf());
  EXPECT_FALSE(HideAnimation(HideAnim()).IsPlaying());

  Show({3, 1, 0});
  Hide();
  // Lets the first hide run out, so an animation found playing afterwards could come from the
  // second call alone.
  for (int i = 0; i < 60; ++i) Frame();
  Hide();  // already hidden: the finished animation is not replayed
  EXPECT_FALSE(HideAnimation(HideAnim()).IsPlaying());

  // Inactive with the markers' object (the large mode): not active in the hierarchy, so nothing plays,
  // neither then nor when the classic mode brings the markers back.
  Show({3, 1, 0});
  markers.gameObject().SetActive(false);
  Hide();
  markers.gameObject().SetActive(true);
  // The call made while the parent was off is dropped entirely: the marker keeps its own active
  // flag and is there again once the parent returns.
  EXPECT_TRUE(Marker().gameObject().activeSelf());
  EXPECT_FALSE(HideAnim().gameObject().activeSelf());
  EXPECT_FALSE(HideAnimation(HideAnim()).IsPlaying());
}

// The same two tests run once per marker, since start and finish each have their own hide object.
INSTANTIATE_TEST_SUITE_P(BorderEnds, MarkerHideTest,
                         ::testing::Values(MarkerCase{"start marker", false},
                                           MarkerCase{"finish marker", true}));

}  // namespace
}  // namespace pb
