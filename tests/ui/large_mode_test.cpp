// The large mode's overlay and final window, and the exit button they share: when they come and go, and
// the order of the steps that leave the mode once the gallery has shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "levels/screenshot_type.h"
#include "platform/error_log.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_graphic.h"
#include "tests/ui/large_mode_fixture.h"
#include "ui/completed_window.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LargeModeFixture;

// Whether `object` is `ancestor` or lies under it.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
  // Climbs the parent chain and stops at the first match. A null `object`, or a root passed
  // without a match, ends the loop and gives false.
  for (; object != nullptr; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

// Frames of a fade at most (the longest show of these windows is a quarter of a second).
constexpr int kFadeFrames = 20;

// The gallery, the screenshots, the mode changes and the classic load all write to one journal, so
// ElementsAre checks their order against each other and not just that each one happened. SetUp
// calls neither ListenAsGallery nor Watch. A test asks for them itself, since one case needs the
// gallery to be absent.
class LargeModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No picture is announced: nothing covers the windows under test.
    game.StartClassicLevel();
  }

  // The gallery stand-in: notes the call and keeps the callback, which the gallery runs when its show
  // transition ends.
  void ListenAsGallery() {
    // The callback is stored and not run. The test calls it by hand, which lets it look at the
    // state between the tap and the end of the gallery's show transition.
    _gallery = game.Ui().OnLargeLevelsGalleryWindowCalled.Subscribe([this](std::function<void()> callback) {
      journal.push_back("gallery shows");
      galleryCallback = std::move(callback);
    });
  }
  // Notes the screenshots asked for, the mode changes and the classic level's load.
  void Watch() {
    _watch += game.Large().OnScreenshotRequested.Subscribe([this](const std::filesystem::path& file, Vec3,
                                                                  ScreenshotType type) {
      // Just the last part of the path is kept, and the tests compare it with the picture's id.
      // Another folder would pass, another file name would not.
      journal.push_back(std::string(type == ScreenshotType::largeCompleted ? "completed" : "in progress") +
                        " screenshot of " + file.filename().string());
    });
    _watch += game.State().OnLevelModeChanged.Subscribe([this](LevelMode mode) {
      journal.push_back(mode == LevelMode::classic ? "mode classic" : "mode large");
    });
    _watch += game.Classic().OnLevelPreloaded.Subscribe([this] { journal.push_back("classic level loads"); });
  }

  CompletedWindow& Banner() const { return *game.finalWindow->completedWindow; }
  GameObject& FinalExit() const { return game.finalWindow->exitLargeModeButton->gameObject(); }

  LargeModeFixture game{0};
  std::vector<std::string> journal;
  std::function<void()> galleryCallback;

 private:
  // The subscriptions' handlers write to `journal` and `galleryCallback` through `this`. Members
  // are destroyed in reverse order, so the subscriptions, declared last, go before the journal,
  // the callback and the game.
  Subscription _gallery;
  SubscriptionBag _watch;
};

TEST_F(LargeModeTest, TheOverlayShowsAtOnceInTheLargeModeAndHidesAtTheWinAndBackInTheClassicMode) {
  game.Frames(kFadeFrames);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.overlay)) << "not in the classic mode";

  game.State().ChangeLevelMode(LevelMode::large);
  // Checked before any frame has run and before a picture is loaded: the mode change alone must
  // start the show. A fade under way is accepted as well as a finished one.
  EXPECT_TRUE(game.overlay->InTransitionNow() || LargeModeFixture::Shown(*game.overlay));
  game.Large().LoadLevelNow(LargeModeFixture::kFirstPicture, nullptr);
  game.Frames(kFadeFrames);
  EXPECT_TRUE(LargeModeFixture::Shown(*game.overlay));

  game.WinPicture();
  game.Frames(kFadeFrames);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.overlay));

  // A picture entered again, then the mode left.
  game.State().ChangeLevelMode(LevelMode::classic);
  game.EnterPicture(LargeModeFixture::kSecondPicture);
  game.Frames(kFadeFrames);
  // The win had already hidden the overlay, so leaving the mode at that point would prove nothing.
  // The second picture has to bring it back before the mode change below can be seen to hide it.
  ASSERT_TRUE(LargeModeFixture::Shown(*game.overlay));
  game.State().ChangeLevelMode(LevelMode::classic);
  game.Frames(kFadeFrames);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.overlay));
}

// The overlay lies over the picture: apart from its exit button every touch must reach the game.
TEST_F(LargeModeTest, TheOverlayTakesNoTouchButOnItsExitButton) {
  game.EnterPicture(LargeModeFixture::kFirstPicture);
  game.Frames(kFadeFrames);
  ASSERT_TRUE(LargeModeFixture::Shown(*game.overlay));
  const PointerEventSystem* pointer = game.root->GetComponent<PointerEventSystem>();
  const GameObject& exit = game.OverlayExit().gameObject();
  const Rect exitRect = exit.GetComponent<RectTransform>()->ScreenRect();
  const float height = static_cast<float>(LargeModeFixture::kScreen.height);
  EXPECT_LT(exitRect.center().x, static_cast<float>(LargeModeFixture::kScreen.width) / 4);
  EXPECT_GT(exitRect.center().y, height * 3 / 4) << "at the upper left";

  // ScreenRect counts y upwards from the bottom, while the raycast counts it downwards from the
  // top, so y is turned over. On a screen 960 high, a centre at 900 is probed at 60.
  const Vec2 exitCentre{exitRect.center().x, height - exitRect.center().y};
  EXPECT_TRUE(IsWithin(&pointer->RaycastTop(exitCentre)->gameObject(), exit))
      << "the exit button takes its touch";
  // Probes a grid with steps of 40 pixels, starting at 10: 10, 50, 90 and so on in both
  // directions. A point with no graphic under it passes, because nothing of the interface holds
  // the touch back there.
  for (float x = 10; x < static_cast<float>(LargeModeFixture::kScreen.width); x += 40) {
    for (float y = 10; y < height; y += 40) {
      const UIGraphic* top = pointer->RaycastTop({x, y});
      if (top == nullptr) continue;
      EXPECT_TRUE(IsWithin(&top->gameObject(), exit))
          << top->gameObject().name() << " takes the touch at " << x << ", " << y;
    }
  }
}

TEST_F(LargeModeTest, TheFinalWindowShowsItsBannerAndItselfAtTheWinAndItsExitButtonHidesBoth) {
  ListenAsGallery();
  Watch();
  game.EnterPicture(LargeModeFixture::kFirstPicture);
  game.Frames(kFadeFrames);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.finalWindow));
  EXPECT_TRUE(LargeModeFixture::Hidden(Banner()));

  game.WinPicture();
  game.Frames(kFadeFrames);
  EXPECT_TRUE(LargeModeFixture::Shown(Banner()));
  EXPECT_TRUE(LargeModeFixture::Shown(*game.finalWindow));

  // Drops whatever entering and winning have noted, so the lists below begin with the tap.
  journal.clear();
  game.Tap(FinalExit());
  game.Frames(kFadeFrames);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.finalWindow));
  EXPECT_TRUE(LargeModeFixture::Hidden(Banner()));
  // The window and its banner hide without waiting for the callback. The screenshots and the mode
  // change do wait for it, so the gallery's call stands alone here.
  EXPECT_THAT(journal, ElementsAre("gallery shows"));

  ASSERT_TRUE(galleryCallback);
  galleryCallback();
  game.FramesUntil([this] { return game.Classic().LevelData() != nullptr; });
  const std::string id = LargeModeFixture::kFirstPicture;
  // Both screenshots come before the mode change, because the switch releases the picture they are
  // taken of. A won picture gives two, in progress and completed; the exit from an unfinished one
  // in the next test gives the first alone.
  EXPECT_THAT(journal, ElementsAre("gallery shows", "in progress screenshot of " + id,
                                   "completed screenshot of " + id, "mode classic", "classic level loads"));
}

TEST_F(LargeModeTest, TheExitButtonPhotographsThePictureThenSwitchesToTheClassicModeAndLoadsItsLevel) {
  ListenAsGallery();
  Watch();
  game.EnterPicture(LargeModeFixture::kSecondPicture);
  game.Frames(kFadeFrames);
  journal.clear();
  // Created before the tap, so it is in place for the whole way out, from the tap to the classic
  // level's load.
  ErrorLogCapture log;

  game.Tap(game.OverlayExit().gameObject());
  game.Frames(kFadeFrames);
  // Until the gallery covers the screen the picture stays as it is.
  EXPECT_THAT(journal, ElementsAre("gallery shows"));
  EXPECT_EQ(game.Main().CurrentLevelService, &game.Large());
  EXPECT_NE(game.Large().LevelData(), nullptr);

  ASSERT_TRUE(galleryCallback);
  galleryCallback();
  // No frame runs between the callback and these two checks: the switch of the service and the
  // release of the picture are done when the callback returns. The classic level's data may take
  // further frames, hence the wait after them.
  EXPECT_EQ(game.Main().CurrentLevelService, &game.Classic());
  EXPECT_EQ(game.Large().LevelData(), nullptr) << "the picture is released by the switch";
  game.FramesUntil([this] { return game.Classic().LevelData() != nullptr; });
  EXPECT_NE(game.Classic().LevelData(), nullptr);
  const std::string id = LargeModeFixture::kSecondPicture;
  EXPECT_THAT(journal, ElementsAre("gallery shows", "in progress screenshot of " + id, "mode classic",
                                   "classic level loads"));
  EXPECT_THAT(log.Lines(), IsEmpty());
  game.Frames(kFadeFrames);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.overlay));
}

// ListenAsGallery is left out on purpose. The exit starts with the gallery's call, so with nobody
// subscribed to it neither button may change the mode, release the picture or ask for a
// screenshot.
TEST_F(LargeModeTest, WithoutAGalleryListeningTheExitButtonsDoNothing) {
  Watch();
  game.EnterPicture(LargeModeFixture::kFirstPicture);
  game.Frames(kFadeFrames);
  journal.clear();

  game.Tap(game.OverlayExit().gameObject());
  game.Frames(kFadeFrames);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(game.Main().CurrentLevelService, &game.Large());
  EXPECT_NE(game.Large().LevelData(), nullptr);
  EXPECT_TRUE(LargeModeFixture::Shown(*game.overlay));

  game.WinPicture();
  game.Frames(kFadeFrames);
  game.Tap(FinalExit());
  game.Frames(kFadeFrames);
  // The journal is not cleared after the win, so this also shows that the win by itself asks for
  // no screenshot and changes no mode.
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(game.Main().CurrentLevelService, &game.Large());
  EXPECT_NE(game.Large().LevelData(), nullptr);
}

}  // namespace
}  // namespace pb
