// The pencil-progress final window as the game builds it, on the real services and real classic levels:
// which buttons end the window for an ordinary win, for a win that fills the pencil and after the last
// pencil; taking the full pencil for an advertisement, skipping it, and what hiding the window does to a
// request that is still loading.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "collection/pencil_service.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "pencil/pencil_sprites.h"
#include "platform/animation/animation.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/haptics.h"
#include "platform/particles/particle_system.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/vantor_service.h"
#include "services/vibration_service.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/level_end_services.h"
#include "ui/builders/pencil_final_window_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/completed_window.h"
#include "ui/final_pencil_progress_window.h"
#include "ui/get_buttons_window.h"
#include "ui/get_pencil_button.h"
#include "ui/pencil_progress_window.h"
#include "ui/skip_pencil_button.h"

namespace pb {
namespace {

// Adds up to 111 frames, counted from the frame in which the window is shown, so this wait belongs
// after WinLevel and not after the win itself.
constexpr int kCountFrames = 72 + 34 + 5;  // the hold of the start value, the count, a little more
constexpr const char* kPlacement = "ad_rewarded_markerAfterLevel";

// Passing nothing gives the defaults that the plain TEST_F cases run with; the parameterised
// fixtures below name just the fields they change.
struct FixtureSettings {
  SimulatedRewardedAdSettings ad{.framesOnScreen = 5};
  std::string language = "en";
  bool withFonts = false;  // the built content's fonts and texts, to measure labels
};

// Classic levels of one path each, loaded in memory; pencils earned at levels 0, 4 and 8, so that level 4
// fills the second pencil and from level 9 on every pencil has been passed. The final window is built and
// wired as the final-window choice does it, under a 540 × 960 canvas that takes taps like a finger's.
class FinalPencilProgressWindowTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  // The settings may be a temporary, so they are read during construction and not kept. The limit
  // of 900 frames is what FramesUntil may spend before it gives up; the ten-second wait for an
  // advertisement that never comes takes about 600 frames at 60 a second and still fits.
  explicit FinalPencilProgressWindowTest(const FixtureSettings& settings = {})
      : InterfaceFixture({.sdk = VantorStandInSettings{.rewarded = settings.ad,
                                                       .stringsFile = ContentStrings(settings.withFonts),
                                                       .language = settings.language},
                          .sdkFramesFirst = true,
                          .framesUntilLimit = 900}) {
    LoadOnePathLevels({.color = std::nullopt});
    RegisterServices();
    testing::RegisterLevelEndServices(container);
    if (settings.withFonts) UseContentTexts(settings.language);
    BuildServices();

    // The tree is built inside this call, so banner and window are set once it returns. The banner
    // has to be made before the window, because the window's builder takes a reference to it.
    MakeCanvas("FinalWindows", [this](GameObject& object) {
      object.AddComponent<PointerEventSystem>();
      GameObject& safe = MakeStretched(object, "SafeArea");
      safe.AddComponent<SafeArea>();
      GameObject& bannerObject = MakeStretched(safe, "Banner");
      auto& group = bannerObject.AddComponent<CanvasGroup>();
      group.alpha = 0;
      banner = &bannerObject.AddComponent<CompletedWindow>();
      window = &BuildFinalPencilWindow(safe, look, *banner);
    });
    // No FinalWindowChoose sits on this canvas, so the fixture has to wire the window itself. This
    // must follow the building of the tree and precede any win, or the window would not answer it.
    window->Init();
    _clicks = Classic().OnNextLevelClicked.Subscribe([this] { ++nextLevelClicks; });
    _starts = Classic().OnLevelStarted.Subscribe([this] { ++levelStarts; });
    Frame();
  }

  PencilService& Pencils() { return container.Resolve<PencilService>(); }
  VantorService& Ads() { return container.Resolve<VantorService>(); }
  int HapticTaps() { return container.Resolve<DesktopHaptics>().LightImpactCount(); }

  // Plays the level of this shown number to its win and waits for the final window to come up.
  void WinLevel(int showNumber) {
    // The number is set before loading, because it decides which level is loaded and how far the
    // pencil has come. A failed ASSERT in here leaves just this helper: the calling test goes on
    // with its next line.
    Classic().SetLevelShowNumber(showNumber);
    Classic().LoadLevelNow();
    FramesUntil([this] { return Classic().LevelData() != nullptr; });
    ASSERT_NE(Classic().LevelData(), nullptr) << "the level never started";
    // The levels have one path each, so completing the current path is already the whole win.
    Classic().CompletePath(*Classic().LevelData()->GetCurrentPath());
    FramesUntil([this] { return Shown(*window); });
    ASSERT_TRUE(Shown(*window)) << "the final window never came up";
  }

  GetPencilButton& Get() { return *window->getButton; }
  SkipPencilButton& Skip() { return *window->skipButton; }
  GameObject& PencilCard() { return window->_progressWindow->gameObject(); }
  // The flag and the two pictures are checked together, so a button that has stopped loading but
  // still shows its loading picture does not pass.
  static bool ShowsDefaultLook(const GetPencilButton& button) {
    return !button.IsLoading() && button.onStateObjects.front()->activeSelf() &&
           !button.loadingStateObjects.front()->activeSelf();
  }

  CompletedWindow* banner = nullptr;
  FinalPencilProgressWindow* window = nullptr;
  int nextLevelClicks = 0;
  // WinLevel already raises this count when its own level starts. Tests that wait for the next
  // level therefore remember the value first and compare with it, instead of expecting a fixed
  // number.
  int levelStarts = 0;

 private:
  // Declared after the counters, so these handles are destroyed before the counters their
  // callbacks write to, and before the base class with its container.
  Subscription _clicks;
  Subscription _starts;
};

// --- which buttons end the window ---

struct ShowCase {
  const char* name;
  int level;
  bool defaultButtons;  // the next-level and restart buttons, once the count has ended
  bool getButtons;      // the get and skip buttons, likewise
  bool pencil;          // the pencil card is there at all
  int hapticTaps;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class WindowButtonsTest : public FinalPencilProgressWindowTest,
                          public ::testing::WithParamInterface<ShowCase> {};

TEST_P(WindowButtonsTest, TheCountDecidesWhichButtonsEndTheWindow) {
  const ShowCase& c = GetParam();
  WinLevel(c.level);
  // A fixed wait rather than FramesUntil, because the test also checks for buttons that must be
  // absent, and absence has no frame to wait for.
  Frames(kCountFrames);
  EXPECT_EQ(Shown(*window->defaultButtonsGroup), c.defaultButtons);
  // Both questions are asked, so a group that is neither fully shown nor fully hidden fails
  // whichever way the case goes.
  EXPECT_EQ(Hidden(*window->defaultButtonsGroup), !c.defaultButtons);
  EXPECT_EQ(Shown(*window->getButtonsGroup), c.getButtons);
  // When the get buttons are due, the skip button follows a moment later and may still be on its
  // way at this frame, so its presence is left to the next test.
  if (!c.getButtons) {
    EXPECT_FALSE(Shown(Skip()));
  }
  EXPECT_EQ(PencilCard().activeInHierarchy(), c.pencil);
  // Active and shown are different things here. At level 2 the get group's object is active
  // although its buttons are not shown; at level 9 the object itself is inactive, together with
  // the pencil card.
  EXPECT_EQ(window->getButtonsGroup->gameObject().activeInHierarchy(), c.pencil);
  EXPECT_EQ(HapticTaps(), c.hapticTaps) << "a full pencil is felt once";
  if (c.pencil) {
    EXPECT_GT(window->_particleSystem->particleCount(), 0) << "twinkles around the pencil";
    EXPECT_TRUE(window->glowAnim->IsPlaying(window->glowClip));
  }
  // Compares two yes-or-no values: stars must have come out at level 4, and none at levels 2 and
  // 9.
  EXPECT_EQ(window->_completedParticles->particleCount() > 0, c.getButtons) << "stars out of a full pencil";
  // The particles are drawn among the interface's elements: no camera draws them as well.
  EXPECT_FALSE(window->_particleSystem->enabled());
  EXPECT_FALSE(window->_completedParticles->enabled());
}

// With pencils earned at 0, 4 and 8, level 2 lies on the way to the second pencil, level 4 reaches
// it exactly, and level 9 is past the last one, so there is no card and no get button.
INSTANTIATE_TEST_SUITE_P(Wins, WindowButtonsTest,
                         ::testing::Values(ShowCase{"Ordinary", 2, true, false, true, 0},
                                           ShowCase{"PencilCompleted", 4, false, true, true, 1},
                                           ShowCase{"AllPencilsPassed", 9, true, false, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FinalPencilProgressWindowTest,
       AFullPencilJumpsThenPulsesAndTheSkipButtonComesAMomentAfterTheGetButton) {
  // WinLevel returns as soon as the window is shown, while the count is still to come. Waiting
  // kCountFrames here would skip the floating that the next line looks for.
  WinLevel(4);
  EXPECT_TRUE(window->PencilWindowAnim->IsPlaying(window->pencilWindowClip)) << "it floats while it fills";
  // FramesUntil also returns when its limit runs out, so the condition is asserted again right
  // after it.
  FramesUntil([this] { return window->PencilWindowAnim->IsPlaying(window->PencilCompletedAnim); });
  ASSERT_TRUE(window->PencilWindowAnim->IsPlaying(window->PencilCompletedAnim));
  FramesUntil([this] { return Shown(*window->getButtonsGroup); });
  EXPECT_FALSE(Shown(Skip())) << "the get button comes alone first";
  // FramesUntil returns the number of frames it waited. A result below the limit of 200 means that
  // the skip button really came up in that time.
  EXPECT_TRUE(FramesUntil([this] { return Shown(Skip()); }, 200) < 200);
  // The jump plays once. In the very frame in which it is over the pulse must already be running,
  // so no frame is left without an animation.
  FramesUntil([this] { return !window->PencilWindowAnim->IsPlaying(window->PencilCompletedAnim); });
  EXPECT_TRUE(window->PencilWindowAnim->IsPlaying(window->PencilCompletedLoopAnim));
}

TEST_F(FinalPencilProgressWindowTest, TheNextWinAfterTheLastPencilShowsOnlyTheUsualButtons) {
  // Completing the last pencil shows the get and skip buttons; the next window has no pencil to offer.
  WinLevel(8);
  Frames(kCountFrames);
  ASSERT_TRUE(Shown(*window->getButtonsGroup));
  FramesUntil([this] { return Shown(Skip()); });
  Tap(Skip().gameObject());
  const int starts = levelStarts;
  // The game's own flow has to lead to level 9 here. WinLevel would set the number and load the
  // level afresh, and would not show that the same window recovers from its last use.
  FramesUntil([&] { return levelStarts > starts; });
  ASSERT_EQ(Classic().LevelShowNumber(), 9);
  Classic().CompletePath(*Classic().LevelData()->GetCurrentPath());
  FramesUntil([this] { return Shown(*window); });
  Frames(kCountFrames);
  EXPECT_TRUE(Shown(*window->defaultButtonsGroup));
  EXPECT_FALSE(Shown(*window->getButtonsGroup));
  EXPECT_FALSE(Shown(Skip()));
  EXPECT_FALSE(PencilCard().activeInHierarchy());
}

// --- taking the full pencil ---

struct GetCase {
  const char* name;
  RewardedOutcome outcome;
  // Drives the expectations below: the unlocked pencil, the current pencil, the next-level click
  // and whether the window closes.
  bool earned;
  std::vector<std::string> shownPlacements;
};
void PrintTo(const GetCase& c, std::ostream* out) { *out << c.name; }

class GetPencilTest : public FinalPencilProgressWindowTest, public ::testing::WithParamInterface<GetCase> {
 protected:
  // Naming .ad replaces that member's whole default, so the five frames on screen have to be given
  // again beside the outcome.
  GetPencilTest()
      : FinalPencilProgressWindowTest({.ad = {.outcome = GetParam().outcome, .framesOnScreen = 5}}) {}
};

TEST_P(GetPencilTest, TheAdvertisementsAnswerDecidesWhetherThePencilIsTaken) {
  const GetCase& c = GetParam();
  WinLevel(4);
  // Remembered before the tap, so a level start at any moment after it is counted.
  const int starts = levelStarts;
  Frames(kCountFrames);
  ASSERT_TRUE(Shown(Get()));
  Tap(Get().gameObject());
  // Checked straight after the tap, before the test runs further frames: the change of look must
  // not wait for the advertisement.
  EXPECT_TRUE(Get().IsLoading());
  EXPECT_TRUE(Get().loadingStateObjects.front()->activeSelf());
  EXPECT_FALSE(Get().onStateObjects.front()->activeSelf());

  FramesUntil([this] { return !Get().IsLoading(); });
  EXPECT_TRUE(ShowsDefaultLook(Get()));
  EXPECT_EQ(sdk->Rewarded().ShownPlacements(), c.shownPlacements);
  EXPECT_EQ(Pencils().IsPencilUnlocked("second"), c.earned);
  // A granted reward does two things at once: it unlocks the second pencil and makes it the
  // current one. Without the reward the first stays in use.
  EXPECT_EQ(Pencils().CurrentPencil().ID, c.earned ? "second" : "first");
  EXPECT_EQ(nextLevelClicks, c.earned ? 1 : 0);
  if (c.earned) {
    // The start of the next level and the end of the window's fade may fall in different frames,
    // so both are waited for.
    FramesUntil([&] { return levelStarts > starts && Hidden(*window); });
    EXPECT_TRUE(Hidden(*window));
    EXPECT_EQ(levelStarts, starts + 1) << "the next level has started";
    EXPECT_EQ(Classic().LevelShowNumber(), 5);
  } else {
    // Gives a wrong hide or level start 30 frames to show itself before the window is declared to
    // have stayed.
    Frames(30);
    EXPECT_TRUE(Shown(*window)) << "the window waits for another try or a skip";
    EXPECT_TRUE(Shown(Get()));
    EXPECT_EQ(levelStarts, starts);
  }
}

// A declined advertisement was still shown, so its placement is listed although nothing is earned.
// An unavailable one never reached the screen, so its list is empty.
INSTANTIATE_TEST_SUITE_P(Outcomes, GetPencilTest,
                         ::testing::Values(GetCase{"Granted", RewardedOutcome::granted, true, {kPlacement}},
                                           GetCase{
                                               "Declined", RewardedOutcome::declined, false, {kPlacement}},
                                           // Waited for in vain for ten seconds.
                                           GetCase{"Unavailable", RewardedOutcome::unavailable, false, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FinalPencilProgressWindowTest, ATapWhileAnotherRequestLoadsLeavesTheButtonAsItIs) {
  WinLevel(4);
  Frames(kCountFrames);
  // Keeps the other request loading: with an advertisement at hand it could be answered and would
  // no longer stand in the way of the tap.
  sdk->Rewarded().SetOutcome(RewardedOutcome::unavailable);
  ASSERT_TRUE(Ads().RequestReward("ad_rewarded_autoColoring", [](bool) {}));
  Tap(Get().gameObject());
  EXPECT_TRUE(ShowsDefaultLook(Get()));
}

TEST_F(FinalPencilProgressWindowTest, HidingTheWindowAbandonsTheRequestThatIsLoading) {
  sdk->Rewarded().SetOutcome(RewardedOutcome::unavailable);
  WinLevel(4);
  Frames(kCountFrames);
  Tap(Get().gameObject());
  ASSERT_TRUE(Ads().IsRewardLoading());
  window->Hide();
  // Asked without a frame in between, so the request has to be given up inside Hide and not at the
  // end of the fade.
  EXPECT_FALSE(Ads().IsRewardLoading());
  EXPECT_TRUE(ShowsDefaultLook(Get()));
  // An advertisement that would come now is never shown for the abandoned request.
  sdk->Rewarded().SetOutcome(RewardedOutcome::granted);
  // Longer than the ten seconds, about 600 frames, that a request waits for an advertisement. One
  // that was still alive would have been answered by now.
  Frames(700);
  EXPECT_TRUE(sdk->Rewarded().ShownPlacements().empty());
  EXPECT_EQ(Pencils().CurrentPencil().ID, "first");
  EXPECT_EQ(nextLevelClicks, 0);
  EXPECT_TRUE(Hidden(*window));
}

// --- skipping it ---

TEST_F(FinalPencilProgressWindowTest, SkippingMovesOnAndLeavesThePencilEarnedButLocked) {
  WinLevel(4);
  Frames(kCountFrames);
  FramesUntil([this] { return Shown(Skip()); });
  const int starts = levelStarts;
  Tap(Skip().gameObject());
  // The skip button reports the click at once; the level start and the fade take further frames.
  EXPECT_EQ(nextLevelClicks, 1);
  FramesUntil([&] { return levelStarts > starts && Hidden(*window); });
  EXPECT_TRUE(Hidden(*window));
  EXPECT_EQ(levelStarts, starts + 1) << "the next level has started";
  EXPECT_EQ(Classic().LevelShowNumber(), 5);
  EXPECT_EQ(Pencils().CurrentPencil().ID, "first");
  EXPECT_FALSE(Pencils().IsPencilUnlocked("second"));
  // Index 1 is the pencil called "second", earned at level 4, and the level number is 5 by now.
  // Being available depends on the level reached, being unlocked on having taken the pencil, so
  // the two differ here.
  EXPECT_TRUE(Pencils().GetPencilByIndex(1).IsPencilAvailable(Classic().LevelShowNumber()))
      << "the gallery can still offer it";
  EXPECT_TRUE(sdk->Rewarded().ShownPlacements().empty());
}

TEST_F(FinalPencilProgressWindowTest, AfterASkippedPencilTheNextWinEndsWithTheUsualButtonsAgain) {
  WinLevel(4);
  Frames(kCountFrames);
  FramesUntil([this] { return Shown(Skip()); });
  const int starts = levelStarts;
  Tap(Skip().gameObject());
  FramesUntil([&] { return levelStarts > starts; });
  Classic().CompletePath(*Classic().LevelData()->GetCurrentPath());
  FramesUntil([this] { return Shown(*window); });
  Frames(kCountFrames);
  // Level 5 is one step of the four between the pencils at 4 and 8: (5 - 4) / (8 - 4) = 25
  // percent.
  EXPECT_EQ(window->_progressWindow->CurrentProgressPercents(), 25) << "the third pencil's first quarter";
  EXPECT_TRUE(Shown(*window->defaultButtonsGroup));
  // Both were shown by this same window one win earlier, so this also proves that they are put
  // away again before its next use.
  EXPECT_TRUE(Hidden(*window->getButtonsGroup));
  EXPECT_TRUE(Hidden(Skip()));
}

// --- the built look ---

class WindowTextsTest : public FinalPencilProgressWindowTest,
                        public ::testing::WithParamInterface<const char*> {
 protected:
  WindowTextsTest() : FinalPencilProgressWindowTest({.language = GetParam(), .withFonts = true}) {}
};

TEST_P(WindowTextsTest, EveryTextFitsItsPlace) {
  Frame();  // the labels take their texts
  // The argument true takes in inactive objects as well. No level has been won here, so parts of
  // the window that are still switched off would otherwise go unmeasured.
  const std::vector<TextLabel*> labels = window->gameObject().GetComponentsInChildren<TextLabel>(true);
  ASSERT_FALSE(labels.empty());
  for (TextLabel* label : labels) {
    SCOPED_TRACE(label->gameObject().name() + " \"" + label->text() + "\"");
    EXPECT_FALSE(label->text().empty());
    EXPECT_EQ(label->text().find('_'), std::string::npos) << "a key instead of its text";
    // The size the text asks for in this language and font is held against the size of its
    // rectangle, in width and in height.
    const Vec2 needed = label->PreferredSize();
    const Vec2 room = label->rectTransform().size();
    EXPECT_LE(needed.x, room.x);
    EXPECT_LE(needed.y, room.y);
  }
}

// The language codes serve directly as test names, which works because GoogleTest accepts letters
// and digits there.
INSTANTIATE_TEST_SUITE_P(Languages, WindowTextsTest, ::testing::Values("en", "ru", "ja"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace pb
