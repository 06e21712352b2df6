// SDL mouse and touch events, pushed through SDL's real queue, as the game's single tracked pointer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/pointer_input.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

using Kind = PointerEvent::Kind;

// `which` tells a real mouse (0 here) from the mouse events SDL makes out of touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The button mask in `motion.state` stays zero even for drags, so a move is reported because of
// the press seen before it, not because of what this event says.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// Normalised 0..1, as SDL reports touches; the test window is 120 × 200.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  // All fingers share one touch device, so only `fingerId` tells them apart.
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Positions are in window pixels with y from the top, for mouse and touch alike.
struct Expected {
  Kind kind;
  float x, y;
};

struct PointerCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<Expected> expected;
};

// The translator tracks across pumps, so every case ends with the pointer released.
class PointerEventsTest : public ::testing::TestWithParam<PointerCase> {
 protected:
  void SetUp() override {
    // Takes whatever is queued and is then dropped. SDL's queue belongs to the whole process, so
    // leftovers would otherwise be counted in the next case.
    PointerInput drain;
    TestContext().PumpEvents(drain);  // nothing left from earlier tests
  }
};

TEST_P(PointerEventsTest, BecomeTheExpectedPointerEvents) {
  const PointerCase& c = GetParam();
  // Iterates by value because SDL_PushEvent takes a non-const pointer. It returns 1 only if the
  // event was queued; 0 means a filter dropped it.
  for (SDL_Event event : c.events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  PointerInput pointer;
  // True means that no quit was asked for, whether or not any pointer events came out.
  EXPECT_TRUE(TestContext().PumpEvents(pointer));
  pointer.BeginFrame();
  const std::vector<PointerEvent>& got = pointer.FrameEvents();
  // Must be fatal: the loop below indexes `expected` by the size of `got`.
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, c.expected[i].kind) << "event " << i;
    EXPECT_FLOAT_EQ(got[i].position.x, c.expected[i].x) << "event " << i;
    EXPECT_FLOAT_EQ(got[i].position.y, c.expected[i].y) << "event " << i;
  }
}

// Touches scale by the window size: (0.5, 0.25) becomes (0.5 × 120, 0.25 × 200) = (60, 50). In
// mouseMadeFromTouchesIsIgnored the last mouse release comes after the finger has lifted and still
// gives nothing. In secondFingerIsIgnored finger 2 goes down, moves and lifts without ending
// finger 1's drag, which goes on to 0.75 × 120 = 90. Once the tracked finger is up, another one
// may take over with its own down and up. A release with no press before it gives no event.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerEventsTest,
    ::testing::Values(
        PointerCase{"mousePressDragRelease",
                    {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(15, 25),
                     MouseButton(SDL_MOUSEBUTTONUP, 16, 26)},
                    {{Kind::down, 10, 20}, {Kind::move, 15, 25}, {Kind::up, 16, 26}}},
        PointerCase{"mouseHoverIsNotReported", {MouseMotion(5, 5)}, {}},
        PointerCase{"touchScaledToWindowPixels",
                    {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
                     Finger(SDL_FINGERUP, 7, 0.25f, 0.5f)},
                    {{Kind::down, 60, 50}, {Kind::move, 30, 100}, {Kind::up, 30, 100}}},
        PointerCase{"mouseMadeFromTouchesIsIgnored",
                    {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
                     MouseButton(SDL_MOUSEBUTTONDOWN, 60, 100, SDL_TOUCH_MOUSEID),
                     MouseMotion(61, 101, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
                     MouseButton(SDL_MOUSEBUTTONUP, 60, 100, SDL_TOUCH_MOUSEID)},
                    {{Kind::down, 60, 100}, {Kind::up, 60, 100}}},
        PointerCase{"secondFingerIsIgnored",
                    {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
                     Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), Finger(SDL_FINGERUP, 2, 0.2f, 0.2f),
                     Finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f), Finger(SDL_FINGERUP, 1, 0.75f, 0.5f)},
                    {{Kind::down, 60, 100}, {Kind::move, 90, 100}, {Kind::up, 90, 100}}},
        PointerCase{"fingerAfterTheFirstLiftsIsTracked",
                    {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
                     Finger(SDL_FINGERDOWN, 2, 0.25f, 0.25f), Finger(SDL_FINGERUP, 2, 0.25f, 0.25f)},
                    {{Kind::down, 60, 100}, {Kind::up, 60, 100}, {Kind::down, 30, 50}, {Kind::up, 30, 50}}},
        PointerCase{"mouseIgnoredWhileAFingerIsDown",
                    {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5),
                     MouseButton(SDL_MOUSEBUTTONUP, 5, 5), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
                    {{Kind::down, 60, 100}, {Kind::up, 60, 100}}},
        PointerCase{"upWithoutDownIsIgnored",
                    {MouseButton(SDL_MOUSEBUTTONUP, 5, 5), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
                    {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The first pump takes the quit event off the queue and returns false; the second returns true, so
// the request is reported once and a caller has to act on it then.
TEST(PumpEventsTest, ReportsAskedToClose) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  PointerInput pointer;
  EXPECT_FALSE(TestContext().PumpEvents(pointer));
  EXPECT_TRUE(TestContext().PumpEvents(pointer));
}

}  // namespace
}  // namespace pb::testing
