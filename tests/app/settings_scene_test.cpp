// The settings interface in the real game scene: opened by a tap on the settings button, its switches
// stored and shown, and the blocker between levels.
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/settings_service.h"
#include "tests/app/game_scene_fixture.h"
#include "ui/block_ui_controller.h"
#include "ui/button_controller.h"
#include "ui/debug_ui_controller.h"
#include "ui/settings_button.h"
#include "ui/settings_pop_up.h"

namespace pb {
namespace {

// Drives the settings interface through pointer events sent to the engine, so a tap can be caught
// by whatever lies on top, as with a real touch.
class SettingsSceneTest : public GameSceneTest {
 protected:
  template <class T>
  T& Find() {
    T* found = app->engine().activeScene().FindComponent<T>(true);
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a reference.
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // A tap in the middle of the element, as window pixels from the top left.
  void Tap(const GameObject& object) {
    const Rect rect = object.GetComponent<RectTransform>()->ScreenRect();
    // The screen rectangle counts y from the bottom and pointer events count it from the top. On a
    // target 1000 high, a centre at y 300 is sent as 700.
    const float height =
        static_cast<float>(object.GetComponent<RectTransform>()->canvas()->TargetSize().height);
    const Vec2 at{rect.center().x, height - rect.center().y};
    // Press and release go into separate frames, so the press is handled before the release
    // arrives.
    app->engine().pointer().Push({PointerEvent::Kind::down, at});
    Frame(false);
    app->engine().pointer().Push({PointerEvent::Kind::up, at});
    Frame(false);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(false);
  }
};

TEST_F(SettingsSceneTest, TapOnTheSettingsButtonOpensThePopUpAndItsCloseButtonHidesIt) {
  Launch();
  PlayUntil("OnLevelStarted", false);
  auto& popUp = Find<SettingsPopUp>();
  EXPECT_EQ(popUp.canvasGroup().alpha, 0);
  Tap(Find<SettingsButton>().gameObject());
  // Thirty frames leave time for the pop-up to open; the visible state is read only after them.
  Frames(30);
  EXPECT_EQ(popUp.IsShownNow(), true);
  EXPECT_TRUE(popUp.canvasGroup().interactable);
  ASSERT_FALSE(popUp.CloseButtons.empty());
  Tap(popUp.CloseButtons.front()->gameObject());
  Frames(30);
  EXPECT_EQ(popUp.IsShownNow(), false);
  // A hidden pop-up must stop catching touches, or it would cover the game while invisible.
  EXPECT_FALSE(popUp.canvasGroup().blocksRaycasts);
}

TEST_F(SettingsSceneTest, SwitchesToggleStoreAndShowTheirState) {
  Launch();
  PlayUntil("OnLevelStarted", false);
  auto& popUp = Find<SettingsPopUp>();
  Tap(Find<SettingsButton>().gameObject());
  Frames(30);
  struct Switch {
    ButtonController* button;
    const char* key;
  };
  // Each button is paired with the key its state is stored under, which ties the tap, the stored
  // value and the two sets of state objects together.
  for (const Switch& s : {Switch{popUp.m_soundButton, "Sound"}, Switch{popUp.m_musicButton, "Music"},
                          Switch{popUp.m_vibroButton, "Vibration"}}) {
    // The switch has to start on, otherwise the tap would turn it on and the checks for 0 and the
    // off objects would mean nothing.
    ASSERT_TRUE(s.button->onStateObjects.front()->activeSelf()) << s.key;
    Tap(s.button->gameObject());
    EXPECT_EQ(Stored(s.key), 0) << s.key;
    EXPECT_FALSE(s.button->onStateObjects.front()->activeSelf()) << s.key;
    EXPECT_TRUE(s.button->offStateObjects.front()->activeSelf()) << s.key;
  }
  // Starting the game anew shows that the state comes from storage. The objects of the first run
  // are gone with it, so the pop-up is looked up again.
  Quit();
  Launch();
  // The fixture's counter carries over from the first run, so it is set back before PlayUntil
  // waits for the same event again.
  seen = 0;
  PlayUntil("OnLevelStarted", false);
  auto& again = Find<SettingsPopUp>();
  EXPECT_TRUE(again.m_soundButton->offStateObjects.front()->activeSelf())
      << "the stored state shows at start";
  // Music was switched off by the tap in the first run. Here the service changes it directly and
  // the button must follow at once, with no frame in between.
  app->container().Resolve<SettingsService>().SetIsMusicOn(true);
  EXPECT_TRUE(again.m_musicButton->onStateObjects.front()->activeSelf()) << "music follows every change";
}

TEST_F(SettingsSceneTest, ConsentAndDebugButtonsAreHiddenInAReleaseRunWithoutConsentRules) {
  Launch();
  PlayUntil("OnLevelStarted", false);
  auto& popUp = Find<SettingsPopUp>();
  EXPECT_FALSE(popUp.m_gdprButton->gameObject().activeSelf());
  EXPECT_FALSE(popUp.m_debugButton->gameObject().activeSelf());
}

TEST_F(SettingsSceneTest, InADebugRunTheDebugButtonOpensThePanelAndTheBannerWaitsUntilItCloses) {
  // Has to be set before Launch, as the game is built there.
  debugBuild = true;
  Launch();
  PlayUntil("OnLevelStarted", false);
  // The banner is requested before the panel opens, so its absence below comes from the panel.
  app->sdk().ShowBanner();
  auto& popUp = Find<SettingsPopUp>();
  auto& panel = Find<DebugUiController>();
  Tap(Find<SettingsButton>().gameObject());
  Frames(30);
  // Checked through the whole hierarchy, since a button under an inactive parent could not be
  // tapped.
  ASSERT_TRUE(popUp.m_debugButton->gameObject().activeInHierarchy());
  Tap(popUp.m_debugButton->gameObject());
  EXPECT_TRUE(panel.debugMenu->activeSelf());
  EXPECT_FALSE(app->sdk().IsBannerShown());
  // The same button closes the panel, and the banner returns without a second request.
  Tap(popUp.m_debugButton->gameObject());
  EXPECT_FALSE(panel.debugMenu->activeSelf());
  EXPECT_TRUE(app->sdk().IsBannerShown());
}

TEST_F(SettingsSceneTest, BlockerSwallowsTouchesFromLevelFinishedToTheNextStart) {
  Launch();
  PlayUntil("OnLevelStarted", false);
  auto& blocker = Find<BlockUiController>();
  auto* system = PointerEventSystem::Find(app->engine());
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(blocker.blockImage->enabled());
  // Raising the event directly puts the scene between levels without playing one to its end.
  Classic().PreLevelFinished.Raise();
  EXPECT_TRUE(blocker.blockImage->enabled());
  auto& popUp = Find<SettingsPopUp>();
  // The same tap opens the pop-up in the first test, so the blocker is what makes the difference
  // here.
  Tap(Find<SettingsButton>().gameObject());
  Frames(30);
  EXPECT_NE(popUp.IsShownNow(), true) << "the tap went to the blocker";
  // The blocker went up on an event of the classic levels and comes down on a start of the large
  // ones, so it listens to both services.
  Large().OnLevelStarted.Raise();
  EXPECT_FALSE(blocker.blockImage->enabled());
}

}  // namespace
}  // namespace pb
