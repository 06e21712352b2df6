/*
 * Replays lists of browser mouse and touch events through a `PointerTracker` and compares the
 * pointer events that come out. Each step becomes one handler call, the tracker holds the
 * resulting events until `DeliverTo` hands them to a `PointerInput`, and `BeginFrame` must then
 * run before `FrameEvents` shows them. The rule under test is that whichever finger or mouse press
 * goes down first is the pointer until it lifts, and everything else is ignored meanwhile.
 */
#include "platform/web/pointer_tracker.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace pb::web {
namespace {

using Kind = PointerEvent::Kind;
using Seen = std::tuple<Kind, float, float>;

// One browser event: which handler, the touch identifier or mouse button, and where.
struct Step {
  enum Op { mouseDown, mouseMove, mouseUp, mouseLeave, touchStart, touchMove, touchEnd, touchCancel } op;
  // Doubles as the mouse button, where 0 is the one that presses. Mouse moves and leaving the
  // canvas do not use it.
  long id = 0;
  float x = 0, y = 0;
};

// Each case returns, so none falls through into the next. A new kind of step needs a case here, or
// it would silently do nothing.
void Apply(PointerTracker& tracker, const Step& step) {
  const Vec2 at{step.x, step.y};
  switch (step.op) {
    case Step::mouseDown:
      return tracker.MouseDown(static_cast<int>(step.id), at);
    case Step::mouseMove:
      return tracker.MouseMove(at);
    case Step::mouseUp:
      return tracker.MouseUp(static_cast<int>(step.id), at);
    case Step::mouseLeave:
      return tracker.MouseLeave();
    case Step::touchStart:
      return tracker.TouchStart(step.id, at);
    case Step::touchMove:
      return tracker.TouchMove(step.id, at);
    case Step::touchEnd:
      return tracker.TouchEnd(step.id, at);
    case Step::touchCancel:
      return tracker.TouchCancel(step.id);
  }
}

// Everything is delivered once, after the last step, so a whole drag arrives in a single frame.
// Positions can be compared exactly because they are small whole numbers, which a float holds
// without rounding.
std::vector<Seen> Delivered(const std::vector<Step>& steps) {
  PointerTracker tracker;
  for (const Step& step : steps) Apply(tracker, step);
  PointerInput pointer;
  tracker.DeliverTo(pointer);
  pointer.BeginFrame();
  std::vector<Seen> seen;
  for (const PointerEvent& event : pointer.FrameEvents())
    seen.emplace_back(event.kind, event.position.x, event.position.y);
  return seen;
}

TEST(PointerTracker, TracksOnePointerAtATime) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Seen> expected;
  };
  // An expected list shows as much by what it leaves out. In the finger case the mouse release
  // comes after the finger has lifted, and still no second up appears. In the canvas case the
  // first leave does nothing, the second lifts at 8, 9, and the release at 50, 50 finds nothing
  // pressed.
  const std::vector<Case> cases = {
      {"a mouse drag",
       {{Step::mouseMove, 0, 1, 1},
        {Step::mouseDown, 0, 10, 20},
        {Step::mouseMove, 0, 15, 25},
        {Step::mouseUp, 0, 16, 26},
        {Step::mouseMove, 0, 30, 30}},
       {{Kind::down, 10, 20}, {Kind::move, 15, 25}, {Kind::up, 16, 26}}},
      {"other mouse buttons do nothing",
       {{Step::mouseDown, 2, 10, 20}, {Step::mouseMove, 0, 15, 25}, {Step::mouseUp, 2, 15, 25}},
       {}},
      {"a finger's hold, with the mouse events a browser could add ignored",
       {{Step::touchStart, 7, 100, 200},
        {Step::mouseDown, 0, 100, 200},
        {Step::touchMove, 7, 110, 210},
        {Step::mouseMove, 0, 110, 210},
        {Step::touchEnd, 7, 120, 220},
        {Step::mouseUp, 0, 120, 220}},
       {{Kind::down, 100, 200}, {Kind::move, 110, 210}, {Kind::up, 120, 220}}},
      {"a second finger neither moves nor lifts the pointer",
       {{Step::touchStart, 1, 10, 10},
        {Step::touchStart, 2, 50, 50},
        {Step::touchMove, 2, 55, 55},
        {Step::touchEnd, 2, 60, 60},
        {Step::touchMove, 1, 12, 12},
        {Step::touchEnd, 1, 14, 14}},
       {{Kind::down, 10, 10}, {Kind::move, 12, 12}, {Kind::up, 14, 14}}},
      {"after the tracked finger lifts, the next one is tracked",
       {{Step::touchStart, 1, 10, 10},
        {Step::touchEnd, 1, 10, 10},
        {Step::touchStart, 2, 30, 30},
        {Step::touchEnd, 2, 31, 31}},
       {{Kind::down, 10, 10}, {Kind::up, 10, 10}, {Kind::down, 30, 30}, {Kind::up, 31, 31}}},
      {"a cancelled touch lifts where the finger last was",
       {{Step::touchStart, 3, 10, 10}, {Step::touchMove, 3, 40, 45}, {Step::touchCancel, 3}},
       {{Kind::down, 10, 10}, {Kind::move, 40, 45}, {Kind::up, 40, 45}}},
      {"a mouse leaving the canvas lifts where it last was, and only while pressed",
       {{Step::mouseLeave},
        {Step::mouseDown, 0, 5, 5},
        {Step::mouseMove, 0, 8, 9},
        {Step::mouseLeave},
        {Step::mouseUp, 0, 50, 50}},
       {{Kind::down, 5, 5}, {Kind::move, 8, 9}, {Kind::up, 8, 9}}},
      {"a finger during a mouse press is ignored",
       {{Step::mouseDown, 0, 5, 5},
        {Step::touchStart, 1, 70, 70},
        {Step::touchEnd, 1, 70, 70},
        {Step::mouseUp, 0, 6, 6}},
       {{Kind::down, 5, 5}, {Kind::up, 6, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Delivered(c.steps), c.expected);
  }
}

// Delivering must empty the tracker. The first call passes on the down, the second the up and the
// third nothing; if events were kept, the three calls would add up to one, two and two, five in
// all. Deliveries made before `BeginFrame` gather in the same frame.
TEST(PointerTracker, DeliversEachEventOnce) {
  PointerTracker tracker;
  tracker.TouchStart(1, {10, 10});
  PointerInput pointer;
  tracker.DeliverTo(pointer);
  tracker.TouchEnd(1, {12, 12});
  tracker.DeliverTo(pointer);
  tracker.DeliverTo(pointer);
  pointer.BeginFrame();
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(pointer.FrameEvents().size(), 2u);
  EXPECT_EQ(pointer.FrameEvents()[0].kind, Kind::down);
  EXPECT_EQ(pointer.FrameEvents()[1].kind, Kind::up);
  EXPECT_FALSE(tracker.IsDown());
}

}  // namespace
}  // namespace pb::web
