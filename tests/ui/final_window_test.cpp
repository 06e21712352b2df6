// The level-end windows of the classic mode: which final window the configuration picks, when the
// completed banner and the window come up after a win, what their next-level and restart buttons do, and
// what the built banner shows.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"
#include "tests/ui/level_controls_fixture.h"
#include "ui/builders/final_window_builder.h"
#include "ui/classic_final_window.h"
#include "ui/completed_window.h"
#include "ui/final_window_choose.h"
#include "ui/next_level_button_controller.h"
#include "ui/restart_button_controller.h"

namespace pb {
namespace {

// A final window that notes when it is wired and every call of its Show, by frame.
class RecordingWindow : public ClassicFinalWindow {
 public:
  int inits = 0;
  // Frame numbers rather than a plain count, so that the timing test can subtract the frame of the
  // win; the length of the list still tells how often Show was called.
  std::vector<long> shows;

  void OnInit() override { ++inits; }
  // The frame is noted first and the real Show still runs, so tests can also wait for the window
  // to become visible.
  void Show() override {
    shows.push_back(engine().time().frameCount);
    ClassicFinalWindow::Show();
  }
};

// The three windows of the choice; null when left out.
struct Windows {
  RecordingWindow* standard = nullptr;
  RecordingWindow* match = nullptr;
  RecordingWindow* pencil = nullptr;
};
// The cases are written before any window exists, so they name the expected one by this value; the
// test turns it into a pointer later.
enum class Pick { standard, match, pencil };

class FinalWindowTest : public ::testing::Test, public testing::LevelControlsFixture {
 protected:
  // The component T is added last, so the rectangle, the canvas group and, for a button
  // controller, the button are already on the object when it arrives. Windows and the banner get
  // no button, which is decided at compile time.
  template <class T>
  static T& AddControl(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasGroup>();
    if constexpr (std::is_base_of_v<ButtonController, T>) object.AddComponent<Button>();
    return object.AddComponent<T>();
  }

  // Each window with its two buttons, over one banner.
  Windows MakeHandBuiltWindows(bool withMatch, bool withPencil) {
    Windows windows;
    MakeCanvas("FinalWindows", [&](GameObject& root) {
      // One banner serves all the windows made here, so a test reaches the same object through
      // whichever window it holds.
      auto& banner = AddControl<CompletedWindow>(root, "Banner");
      auto window = [&](const std::string& name) -> RecordingWindow* {
        auto& made = AddControl<RecordingWindow>(root, name);
        made._nextLevelButton = &AddControl<NextLevelButtonController>(made.gameObject(), "Next");
        made._restartButton = &AddControl<RestartButtonController>(made.gameObject(), "Restart");
        made._completedWindow = &banner;
        return &made;
      };
      windows.standard = window("Standard");
      if (withMatch) windows.match = window("Match");
      if (withPencil) windows.pencil = window("Pencil");
      // The choice is made by the time MakeCanvas returns: the choice test reads its result
      // without running a frame. The three fields therefore have to be filled inside this
      // callback, and the configuration has to be set before it. A window that was left out stays
      // null.
      auto& choose = root.AddComponent<FinalWindowChoose>();
      choose.defaultFinalWindow = windows.standard;
      choose.finalWindowWithMatchCard = windows.match;
      choose.finalPencilWindow = windows.pencil;
    });
    return windows;
  }

  // The game's own final windows, as the builder makes them.
  ClassicFinalWindow& MakeBuiltWindows() {
    FinalWindowChoose* choose = nullptr;
    MakeCanvas("FinalWindows", [&](GameObject& root) { choose = &BuildFinalWindows(root, look); });
    // The cast yields null if the chosen window is not a classic one. EXPECT_NE is used because
    // ASSERT_NE can only stand in a function that returns void.
    auto* window = dynamic_cast<ClassicFinalWindow*>(choose->ChosenWindow());
    EXPECT_NE(window, nullptr);
    return *window;
  }
};

// --- the choice ---

struct ChoiceCase {
  const char* name;
  const char* finalWindowMode;
  bool withMatch;
  bool withPencil;
  Pick expected;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class FinalWindowChoiceTest : public FinalWindowTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FinalWindowChoiceTest, OnlyTheConfiguredWindowIsActiveAndWired) {
  const ChoiceCase& c = GetParam();
  // Has to exist before the windows are made, since a complaint about a missing window would be
  // logged during the choice.
  ErrorLogCapture log;
  // Must come before the windows are built, because the mode is read while their canvas is being
  // made.
  Configure({{"gameplay_finalWindowMode", c.finalWindowMode}});
  const Windows windows = MakeHandBuiltWindows(c.withMatch, c.withPencil);
  const RecordingWindow* chosen = c.expected == Pick::match    ? windows.match
                                  : c.expected == Pick::pencil ? windows.pencil
                                                               : windows.standard;
  for (RecordingWindow* window : {windows.standard, windows.match, windows.pencil}) {
    if (window == nullptr) continue;
    SCOPED_TRACE(window->gameObject().name());
    // The windows that were not picked must be switched off and also never initialised, so that
    // they hold no subscription to the level events.
    EXPECT_EQ(window->gameObject().activeSelf(), window == chosen);
    EXPECT_EQ(window->inits, window == chosen ? 1 : 0);
  }
  EXPECT_TRUE(log.Lines().empty()) << "a window the build does not carry falls back without a word";

  // Only the wired window answers a win.
  Classic().OnLevelWon.Raise();
  Classic().OnLevelPreloaded.Raise();
  // Well past the 60 frames that a window waits after the win, so a window that stays away does so
  // for good.
  Frames(90);
  for (RecordingWindow* window : {windows.standard, windows.match, windows.pencil}) {
    if (window == nullptr) continue;
    EXPECT_EQ(window->shows.size(), window == chosen ? 1u : 0u) << window->gameObject().name();
  }
}

// Mode 3 leads to the plain window even though both special ones exist. Mode 1 without the match
// window goes to the plain one too, and not to the pencil window that is still there.
INSTANTIATE_TEST_SUITE_P(
    Modes, FinalWindowChoiceTest,
    ::testing::Values(ChoiceCase{"Classic", "0", true, true, Pick::standard},
                      ChoiceCase{"Match", "1", true, true, Pick::match},
                      ChoiceCase{"PencilProgress", "2", true, true, Pick::pencil},
                      ChoiceCase{"MatchPlusPencilProgressIsThePlainWindow", "3", true, true, Pick::standard},
                      ChoiceCase{"UnknownCodeIsThePlainWindow", "9", true, true, Pick::standard},
                      ChoiceCase{"MatchWithoutItsWindow", "1", false, true, Pick::standard},
                      ChoiceCase{"PencilProgressWithoutItsWindow", "2", true, false, Pick::standard}),
    testing::CaseName<ChoiceCase>);

// --- when the window comes up ---

struct TimingCase {
  const char* name;
  int preloadAfterFrames;  // after the win
  int showAfterFrames;     // after the win
};
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

class FinalWindowTimingTest : public FinalWindowTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(FinalWindowTimingTest, ComesUpASecondAfterTheWinAtTheEarliestAndNotBeforeThePreload) {
  const TimingCase& c = GetParam();
  RecordingWindow& window = *MakeHandBuiltWindows(false, false).standard;
  // Lets a frame pass after the building, so the frame of the win is not the one in which the
  // window was made.
  Frame();
  const long won = engine.time().frameCount;
  Classic().OnLevelWon.Raise();
  // Read before another frame runs: the banner blocks taps from the moment of the win, so nothing
  // under it can be pressed during the wait.
  EXPECT_TRUE(window._completedWindow->canvasGroup().blocksRaycasts) << "the banner comes up at once";
  for (int frame = 0; frame < c.preloadAfterFrames; ++frame) Frame();
  Classic().OnLevelPreloaded.Raise();
  // Runs far beyond the latest expected frame, so the size check below also catches a window that
  // comes up twice.
  Frames(300);
  ASSERT_EQ(window.shows.size(), 1u);
  EXPECT_EQ(window.shows.front() - won, c.showAfterFrames);
}

// The window needs 60 frames and the preload, whichever is later. A preload after 0 or 45 frames
// still gives 60; one that arrives after 60 or 100 frames is noticed in the following frame, which
// gives 61 and 101.
INSTANTIATE_TEST_SUITE_P(Preloads, FinalWindowTimingTest,
                         ::testing::Values(TimingCase{"AtOnce", 0, 60}, TimingCase{"WithinTheSecond", 45, 60},
                                           TimingCase{"JustAfterTheSecond", 60, 61},
                                           TimingCase{"Later", 100, 101}),
                         testing::CaseName<TimingCase>);

TEST_F(FinalWindowTest, DoesNotComeUpWhenAnotherLevelStartedBeforeThePreload) {
  // The large mode was entered meanwhile: the classic level is no longer won.
  RecordingWindow& window = *MakeHandBuiltWindows(false, false).standard;
  Classic().OnLevelWon.Raise();
  Frames(30);
  // Raising the event is enough to take the won state away; no large level has to be loaded for
  // it.
  Large().OnLevelStarted.Raise();
  // Together with the 30 frames before, the second after the win is over. The preload is then the
  // last thing the window could be waiting for, and it still must not come up.
  Frames(60);
  Classic().OnLevelPreloaded.Raise();
  Frames(60);
  EXPECT_TRUE(window.shows.empty());
}

TEST_F(FinalWindowTest, AFinishBeforeThePreloadLeavesBannerAndWindowAlone) {
  RecordingWindow& window = *MakeHandBuiltWindows(false, false).standard;
  CompletedWindow& banner = *window._completedWindow;
  Classic().OnLevelWon.Raise();
  Frames(10);
  ASSERT_TRUE(Shown(banner));
  // Until the preload there is no next level to go to, so neither this event nor the direct Hide
  // below may take anything away.
  Classic().OnLevelFinished.Raise();  // what a next-level click would do now
  window.Hide();
  EXPECT_TRUE(Shown(banner));
  EXPECT_FALSE(window.LevelPreloaded());

  // Just the 10 frames run above have passed since the win, so the window still has most of its
  // second to wait.
  Classic().OnLevelPreloaded.Raise();
  FramesUntil([&] { return Shown(window); });
  ASSERT_TRUE(Shown(window)) << "the window still comes up for the won level";
  // The same event that was ignored above now takes effect, because the level has been preloaded
  // and the window is up.
  Classic().OnLevelFinished.Raise();
  EXPECT_TRUE(Hidden(banner)) << "the banner goes at once";
  EXPECT_FALSE(window.canvasGroup().interactable);
  // Unlike the banner, the window takes some frames to go. It is closed to taps from the first of
  // them.
  FramesUntil([&] { return Hidden(window); });
  EXPECT_TRUE(Hidden(window));
}

// --- the built windows in a level's flow ---

enum class Press { nextLevel, restart, nextLevelElsewhere };

struct PressCase {
  const char* name;
  Press press;
  int levelShownAfter;
  // A restart has to leave the next-level event silent, so it expects 0 here.
  int nextLevelClicks;
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class FinalWindowPressTest : public FinalWindowTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(FinalWindowPressTest, AWonLevelShowsBannerThenWindowAndAPressMovesOn) {
  const PressCase& c = GetParam();
  ClassicFinalWindow& window = MakeBuiltWindows();
  CompletedWindow& banner = *window._completedWindow;
  int nextLevelClicks = 0, starts = 0;
  // The handles are kept in locals to the end of the test, so the counting lasts as long as the
  // counters do.
  auto clicks = Classic().OnNextLevelClicked.Subscribe([&] { ++nextLevelClicks; });
  auto started = Classic().OnLevelStarted.Subscribe([&] { ++starts; });
  // This first start already brings the count to 1, which is why the wait at the end looks for 2.
  StartLevel();
  EXPECT_TRUE(Hidden(banner));
  EXPECT_TRUE(Hidden(window));

  WinLevel();
  EXPECT_EQ(banner.canvasGroup().alpha, 1) << "the banner pops up with the win";
  // One frame short of the 60, the last moment at which the window must still be away.
  Frames(59);
  EXPECT_TRUE(Hidden(window)) << "the banner stays alone for a second";
  FramesUntil([&] { return Shown(window); });
  ASSERT_TRUE(Shown(window));
  ASSERT_TRUE(window.LevelPreloaded());

  switch (c.press) {
    case Press::nextLevel:
      Tap(window._nextLevelButton->gameObject());
      break;
    case Press::restart:
      Tap(window._restartButton->gameObject());
      break;
    // Goes past the window's own buttons straight to the service. The window has to leave all the
    // same, because it follows the level events and not its own click.
    case Press::nextLevelElsewhere:
      Classic().NextLevelClicked();
      break;
  }
  EXPECT_EQ(nextLevelClicks, c.nextLevelClicks);
  // Checked right after the press, while the window is still fading, so a second tap cannot skip
  // another level.
  EXPECT_FALSE(window.canvasGroup().interactable) << "no second press on the way out";
  FramesUntil([&] { return starts == 2 && Hidden(window) && Hidden(banner); });
  EXPECT_EQ(starts, 2) << "the next level starts";
  EXPECT_TRUE(Hidden(window));
  EXPECT_TRUE(Hidden(banner));
  EXPECT_EQ(Classic().LevelShowNumber(), c.levelShownAfter);
  // The start of the new level must clear the won state, otherwise the next final window could
  // come up for a level that is still being played.
  EXPECT_FALSE(State().LevelWonState());
}

// Play begins at level 1. Both ways to the next level end at 2 with one click counted; the restart
// stays at 1 with none.
INSTANTIATE_TEST_SUITE_P(Buttons, FinalWindowPressTest,
                         ::testing::Values(PressCase{"NextLevel", Press::nextLevel, 2, 1},
                                           PressCase{"Restart", Press::restart, 1, 0},
                                           PressCase{"NextLevelFromAnotherWindow", Press::nextLevelElsewhere,
                                                     2, 1}),
                         testing::CaseName<PressCase>);

TEST_F(FinalWindowTest, TheBuiltBannerShowsATrophyAndThreeStarsWithoutAWord) {
  // The world's ribbon says the word on a win: the banner must not say it a second time.
  const GameObject& banner = MakeBuiltWindows()._completedWindow->gameObject();
  // Gives the layout a frame before the screen rectangles are read below.
  Frame();
  EXPECT_TRUE(banner.GetComponentsInChildren<TextLabel>(true).empty());

  std::vector<std::string> pictures;
  std::vector<Rect> rects;
  for (const UIImageElement* image : banner.GetComponentsInChildren<UIImageElement>(true)) {
    // The search also returns the image on the banner's own object, which would contain and
    // overlap the others, so it is left out.
    if (&image->gameObject() == &banner) continue;  // the banner's own panel
    pictures.push_back(image->gameObject().name());
    rects.push_back(image->gameObject().GetComponent<RectTransform>()->ScreenRect());
  }
  // The order counts as well as the names: the trophy comes first among the children, then the
  // three stars.
  EXPECT_EQ(pictures, (std::vector<std::string>{"trophy", "star", "star", "star"}));
  const Rect bannerRect = banner.GetComponent<RectTransform>()->ScreenRect();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(i);
    // The common area of two rectangles equals the second one exactly when that one lies wholly
    // inside the first.
    EXPECT_EQ(bannerRect.Intersect(rects[i]), rects[i]) << "inside the banner";
    // Starting at i + 1 compares a pair once and no picture with itself: four pictures make six
    // pairs.
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const Rect overlap = rects[i].Intersect(rects[j]);
      // An area of 0 allows pictures that merely touch along an edge.
      EXPECT_EQ(overlap.width * overlap.height, 0) << "overlaps picture " << j;
    }
  }
}

}  // namespace
}  // namespace pb
