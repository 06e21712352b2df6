// The stand-in's full-screen advertisements on screen, headless: when the overlay shows, what it counts
// down, what its close button does and which presses it keeps from the game beneath.
#include "platform/vantor/simulated_ad_overlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/simulated_ad.h"

namespace pb {
namespace {

// Half a second over two whole ones, so the countdown's rounding up can be seen: it starts at 3
// and stays there for only 30 frames.
constexpr int kFramesOnScreen = 150;  // two and a half seconds

// Window pixels (from the top left) of the 540 × 960 screen every canvas has without graphics.
constexpr Vec2 kOnTheButton{270, 200};
constexpr Vec2 kOnTheGame{270, 800};

// The overlay over a game interface: a button on the upper half of the screen and, on the lower half,
// nothing, where presses go through to the game (as they reach its hold area).
class SimulatedAdOverlayTest : public ::testing::Test {
 protected:
  explicit SimulatedAdOverlayTest(AdOutcome outcome = AdOutcome::granted)
      : ad({.outcome = outcome, .framesOnScreen = kFramesOnScreen}),
        interstitial({.outcome = outcome, .framesOnScreen = kFramesOnScreen}, AdKind::interstitial),
        overlay(AddSimulatedAdOverlay(engine, {&ad, &interstitial}, nullptr)) {
    GameObject& root = engine.activeScene().CreateObject("Interface");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    events = &root.AddComponent<PointerEventSystem>();
    GameObject& object = root.CreateChild("Button");
    // Hung from the top centre at half the canvas height, it covers window y 0 to 480, so
    // kOnTheButton at y 200 hits it and kOnTheGame at y 800 does not.
    object.AddComponent<RectTransform>().SetFixed({0.5f, 1}, {1080, 960});
    object.AddComponent<UIImageElement>();
    button = &object.AddComponent<Button>();
    _pressed = button->OnPointerDown().Subscribe([this] { ++buttonDowns; });
    _clicked = button->OnClick().Subscribe([this] { ++buttonClicks; });
    Frame();
  }

  // One frame, the advertisements' first, as the game runs them.
  void Frame() {
    // An advertisement that runs out answers from its Update, before the engine steps. The overlay
    // must therefore count as hidden without waiting for a frame of its own.
    ad.Update();
    interstitial.Update();
    engine.Step(FrameTime::kFrameStep);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Records the answer and whether the overlay was still up at that moment. Both advertisements
  // write to the same list, so a test that shows two reads their answers in order.
  void Show(SimulatedAd& shown) {
    shown.Show("ad_test", [this](bool watchedToEnd) {
      answers.push_back(watchedToEnd);
      shownWhenAnswered = overlay.IsShown();
    });
  }
  void Show() { Show(ad); }

  // A finger's tap on the overlay's close button.
  void TapClose() {
    const Rect rect = overlay.CloseButton().gameObject().GetComponent<RectTransform>()->ScreenRect();
    // ScreenRect measures y up from the bottom, pointer events down from the top, so the centre is
    // flipped: 700 up becomes 960 - 700 = 260 down.
    Tap({rect.center().x, 960 - rect.center().y});
  }

  // Pushes one pointer event, runs its frame and says whether the interface took it.
  bool PushAndTake(PointerEvent::Kind kind, Vec2 at) {
    engine.pointer().Push({kind, at});
    Frame();
    // Index 0 is the event just pushed, which holds only while a single event is pushed per frame.
    return events->FrameEventTaken(0);
  }

  struct TapResult {
    bool downTaken = false;
    bool upTaken = false;
    int downs = 0;
    int clicks = 0;
  };
  TapResult Tap(Vec2 at) {
    // The counters run on through the whole test, so a tap reports the difference it made; it
    // takes two frames, one for the press and one for the release.
    const int downsBefore = buttonDowns, clicksBefore = buttonClicks;
    TapResult result;
    result.downTaken = PushAndTake(PointerEvent::Kind::down, at);
    result.upTaken = PushAndTake(PointerEvent::Kind::up, at);
    result.downs = buttonDowns - downsBefore;
    result.clicks = buttonClicks - clicksBefore;
    return result;
  }

  SimulatedAd ad;  // both outlive the engine's objects
  SimulatedAd interstitial;
  Engine engine;
  // Initialised from the engine and both advertisements, so it has to stay declared below them:
  // members are built in declaration order.
  SimulatedAdOverlay& overlay;
  PointerEventSystem* events = nullptr;
  Button* button = nullptr;
  int buttonDowns = 0;
  int buttonClicks = 0;
  std::vector<bool> answers;
  // Empty until an answer comes, so comparing it with false also fails when the callback never
  // ran.
  std::optional<bool> shownWhenAnswered;

 private:
  // Declared last and so destroyed first, while the button and the counters the callbacks raise
  // still exist.
  Subscription _pressed;
  Subscription _clicked;
};

struct OutcomeCase {
  const char* name;
  AdOutcome outcome;
  bool plays;
  bool rewarded;
};

class SimulatedAdOverlayOutcomeTest : public SimulatedAdOverlayTest,
                                      public ::testing::WithParamInterface<OutcomeCase> {
 protected:
  // GetParam is static and gtest sets the parameter before it builds the fixture, so it can be
  // read here, ahead of the base class's construction.
  SimulatedAdOverlayOutcomeTest() : SimulatedAdOverlayTest(GetParam().outcome) {}
};

TEST_P(SimulatedAdOverlayOutcomeTest, ShowsExactlyWhileTheAdvertisementPlays) {
  const OutcomeCase& c = GetParam();
  EXPECT_FALSE(overlay.IsShown());
  Show();
  EXPECT_EQ(overlay.IsShown(), c.plays) << "up from the moment it is shown";
  int framesShown = 0;
  // Runs twice the advertisement's length, so an overlay that stayed up too long would raise
  // framesShown above 150. Each pass looks before it steps, so the state right after Show counts
  // as the first frame.
  for (int frame = 0; frame < 2 * kFramesOnScreen; ++frame) {
    EXPECT_EQ(overlay.IsShown(), ad.IsShowing()) << "frame " << frame;
    framesShown += overlay.IsShown() ? 1 : 0;
    Frame();
  }
  EXPECT_EQ(framesShown, c.plays ? kFramesOnScreen : 0);
  EXPECT_FALSE(overlay.IsShown());
  EXPECT_EQ(answers, std::vector<bool>{c.rewarded});
  EXPECT_EQ(shownWhenAnswered, false) << "gone before the game hears the outcome";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SimulatedAdOverlayOutcomeTest,
                         ::testing::Values(OutcomeCase{"Granted", AdOutcome::granted, true, true},
                                           OutcomeCase{"Declined", AdOutcome::declined, true, false},
                                           // Closes at once without playing: nothing comes on screen.
                                           OutcomeCase{"Unavailable", AdOutcome::unavailable, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimulatedAdOverlayTest, CountsDownTheWholeSecondsLeft) {
  Show();
  std::vector<std::pair<int, std::string>> changes;  // frame, new text
  for (int frame = 0; ad.IsShowing(); ++frame) {
    if (changes.empty() || changes.back().second != overlay.CountdownText())
      changes.emplace_back(frame, overlay.CountdownText());
    Frame();
  }
  // Seconds left are rounded up at 60 frames each: 150 frames are 2.5 s and read 3, after 30
  // frames exactly 2 s remain, after 90 exactly 1 s. The text never reaches 0, because the
  // advertisement is gone by then.
  const std::vector<std::pair<int, std::string>> expected{
      {0, "Reward in 3"}, {30, "Reward in 2"}, {90, "Reward in 1"}};
  EXPECT_EQ(changes, expected);
}

TEST_F(SimulatedAdOverlayTest, AnAdvertisementOpenedFromTheCloseCallbackShowsWithAFreshCountdown) {
  int closes = 0;
  // Captures itself by reference so that it can pass itself on to the second Show. Only the first
  // close reopens, or the advertisements would follow each other without end.
  std::function<void(bool)> again = [&](bool) {
    if (++closes == 1) ad.Show("ad_rewarded_second", again);
  };
  ad.Show("ad_rewarded_first", again);
  // The first advertisement closes in the last of these frames and the second opens within the
  // same Update, so the overlay is up again with no gap.
  Frames(kFramesOnScreen);
  ASSERT_EQ(closes, 1);
  EXPECT_TRUE(overlay.IsShown());
  Frame();
  EXPECT_EQ(overlay.CountdownText(), "Reward in 3");
  // With the frame above this makes 151, one more than the second advertisement needs.
  Frames(kFramesOnScreen);
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(overlay.IsShown());
}

TEST_F(SimulatedAdOverlayTest, PressesWhileItShowsReachNeitherAButtonNorTheGame) {
  // Both taps are controls: without them, a broken button or a lower half that always takes
  // presses would make the checks under the overlay meaningless.
  const TapResult buttonBefore = Tap(kOnTheButton);
  EXPECT_EQ(buttonBefore.clicks, 1) << "the fixture's button works";
  const TapResult gameBefore = Tap(kOnTheGame);
  EXPECT_FALSE(gameBefore.downTaken) << "the fixture's lower half goes through to the game";

  Show();
  for (Vec2 at : {kOnTheButton, kOnTheGame}) {
    const TapResult during = Tap(at);
    EXPECT_TRUE(during.downTaken) << at.y;
    EXPECT_TRUE(during.upTaken) << at.y;
    EXPECT_EQ(during.downs, 0) << at.y;
    EXPECT_EQ(during.clicks, 0) << at.y;
  }
  engine.pointer().Push({PointerEvent::Kind::down, kOnTheGame});
  Frame();
  EXPECT_TRUE(PointerOverInterface(engine)) << "a finger held on the overlay is no hold of the game's";
  engine.pointer().Push({PointerEvent::Kind::up, kOnTheGame});

  // The first of these frames also delivers the release pushed above, so no finger is still down
  // when the button is tried again.
  Frames(kFramesOnScreen);
  ASSERT_FALSE(overlay.IsShown());
  EXPECT_EQ(Tap(kOnTheButton).clicks, 1) << "the button answers again once it is gone";
  EXPECT_FALSE(Tap(kOnTheGame).downTaken) << "and so does the game";
}

TEST_F(SimulatedAdOverlayTest, APressBegunBeforeItShowsDoesNotClickWhenReleasedUnderIt) {
  engine.pointer().Push({PointerEvent::Kind::down, kOnTheButton});
  Frame();
  ASSERT_EQ(buttonDowns, 1);
  // The advertisement comes up between press and release, so the button that took the press does
  // not get the release as a click. It must still let go, or it would stay pressed after the
  // overlay is gone.
  Show();
  engine.pointer().Push({PointerEvent::Kind::up, kOnTheButton});
  Frame();
  EXPECT_EQ(buttonClicks, 0);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(SimulatedAdOverlayTest, AnInterstitialCountsDownToItsEnd) {
  Show(interstitial);
  EXPECT_TRUE(overlay.IsShown());
  EXPECT_EQ(overlay.CountdownText(), "Ends in 3");
  // One frame is left, which still rounds up to a whole second; the next frame ends it.
  Frames(kFramesOnScreen - 1);
  EXPECT_EQ(overlay.CountdownText(), "Ends in 1");
  Frame();
  EXPECT_FALSE(overlay.IsShown());
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// The close button, pressed `framesBeforeClose` frames after the advertisement came up (never: -1), and
// the frames it was up.
struct CloseCase {
  const char* name;
  AdKind kind;
  int framesBeforeClose;
  bool watchedToEnd;
  int framesShown;
};

class SimulatedAdOverlayCloseTest : public SimulatedAdOverlayTest,
                                    public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SimulatedAdOverlayCloseTest, TheCloseButtonEndsTheAdvertisementWithoutItsReward) {
  const CloseCase& c = GetParam();
  const int clicksBefore = buttonClicks;
  Show(c.kind == AdKind::rewarded ? ad : interstitial);
  int framesShown = 0;
  // The limit of 300 frames makes an overlay that never closes fail the check below instead of
  // hanging the test.
  while (overlay.IsShown() && framesShown < 2 * kFramesOnScreen) {
    if (framesShown == c.framesBeforeClose) {
      TapClose();  // it closes on the release, in the second frame
      framesShown += 2;
      continue;
    }
    Frame();
    ++framesShown;
  }
  EXPECT_FALSE(overlay.IsShown());
  EXPECT_EQ(answers, std::vector<bool>{c.watchedToEnd}) << "answered once";
  EXPECT_EQ(shownWhenAnswered, false);
  EXPECT_EQ(framesShown, c.framesShown);
  EXPECT_EQ(buttonClicks, clicksBefore) << "the press stayed on the overlay";
}

// A closed advertisement is up for the frames before the tap plus the tap's own two: 30 + 2 = 32,
// 140 + 2 = 142 and 0 + 2 = 2. With -1 the tap never comes, as framesShown starts at 0, and the
// full 150 frames pass.
INSTANTIATE_TEST_SUITE_P(
    Closes, SimulatedAdOverlayCloseTest,
    ::testing::Values(CloseCase{"RewardedWatchedToTheEnd", AdKind::rewarded, -1, true, kFramesOnScreen},
                      CloseCase{"RewardedClosedEarly", AdKind::rewarded, 30, false, 32},
                      CloseCase{"RewardedClosedInItsLastSecond", AdKind::rewarded, kFramesOnScreen - 10,
                                false, kFramesOnScreen - 8},
                      CloseCase{"InterstitialClosedAtOnce", AdKind::interstitial, 0, false, 2},
                      CloseCase{"InterstitialWatchedToTheEnd", AdKind::interstitial, -1, true,
                                kFramesOnScreen}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimulatedAdOverlayTest, FollowsWhicheverAdvertisementIsOnScreen) {
  Show(interstitial);
  Frames(10);
  interstitial.Close();
  // Checked with no frame in between: closing the advertisement takes the overlay down at once.
  EXPECT_FALSE(overlay.IsShown());
  Show(ad);
  EXPECT_TRUE(overlay.IsShown());
  // The text already belongs to the new advertisement: the rewarded wording and a full countdown,
  // nothing left of the interstitial's ten frames.
  EXPECT_EQ(overlay.CountdownText(), "Reward in 3");
  TapClose();
  EXPECT_FALSE(overlay.IsShown());
  EXPECT_FALSE(ad.IsShowing());
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace pb
