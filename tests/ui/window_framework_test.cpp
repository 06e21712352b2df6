// The framework's buttons and windows on the real services: click sound and pressed look, the quiet close
// button, the slide-out settings, and the main button bar's two layouts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state_service.h"
#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_mode.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/audio_service.h"
#include "services/debug_service.h"
#include "services/settings_service.h"
#include "tests/platform/audio/fake_audio_device.h"
#include "ui/base_window_controller.h"
#include "ui/big_icons_window.h"
#include "ui/button_controller.h"
#include "ui/close_button_controller.h"
#include "ui/main_buttons_window.h"
#include "ui/settings_ui_controller.h"
#include "ui/ui_service.h"

namespace pb {
namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// Only the button clip is filled in. Its name carries the prefix, so a test can tell which of the
// two clip sets a click came from, and it ends in " button", the ending ClickSoundsPlayed looks
// for.
AudioConfigClips ClipsNamed(const std::string& prefix) {
  AudioConfigClips clips;
  clips.buttonUISound = testing::MakeTestClip(prefix + " button");
  return clips;
}

// The services the interface asks for, real ones over a fake audio device and a store in memory.
class WindowFrameworkTest : public ::testing::Test {
 protected:
  // Every test begins with no remote overrides in a non-debug run. Tests that need other settings
  // call Start again, directly or through a Make helper.
  void SetUp() override { Start({}, false); }
  void TearDown() override {
    engine.DestroyAllObjects();
    Vantor::Install(nullptr);
  }

  // Can be called again in the middle of a test. It drops the scene, then the services, users
  // before the things they refer to: audio before settings, game state before the two level
  // services, the container last. Engine, device, preferences and the config objects are kept, so
  // values stored earlier carry over to the new services.
  void Start(const Overrides& overrides, bool isDebug) {
    engine.DestroyAllObjects();
    _ui.reset();
    _audio.reset();
    _settings.reset();
    _gameState.reset();
    _large.reset();
    _classic.reset();
    _container.reset();
    Vantor::Install(nullptr);
    _sdk = std::make_unique<VantorStandIn>(VantorStandInSettings{.overrides = overrides});
    // Installed before any service is constructed or initialised, so a service that reads the
    // remote configuration at either point already meets the overrides.
    Vantor::Install(_sdk.get());
    _container = std::make_unique<Container>();
    _classic = std::make_unique<ClassicLevelService>(*_container, _remote, _sequence, preferences);
    _large = std::make_unique<LargeLevelsService>(_largeConfigs, *_container, _remote);
    _gameState = std::make_unique<GameStateService>(*_classic, *_large);
    _settings = std::make_unique<SettingsService>(_remote, preferences);
    // Audio is built after the level services and the settings because it is given references to
    // all of them. The first clip set is the one the tests hear: a click is expected to play
    // "default button".
    _audio = std::make_unique<AudioService>(*_classic, *_large, *_settings, _remote, engine, device,
                                            ClipsNamed("default"), ClipsNamed("other"));
    _ui = std::make_unique<UIService>(isDebug);
    // The fixture owns these instances and the container is given them by reference, so they must
    // outlive every object it injects. DebugService is the exception: the container makes it
    // through the factory.
    _container->RegisterInstance<Engine>(engine);
    _container->RegisterInstance<AssetLoader>(_assets);
    _container->RegisterInstance<RemoteConfigsService>(_remote);
    _container->RegisterInstance<ClassicLevelService>(*_classic);
    _container->RegisterInstance<GameStateService>(*_gameState);
    _container->RegisterInstance<SettingsService>(*_settings);
    _container->RegisterInstance<AudioService>(*_audio);
    _container->RegisterInstance<UIService>(*_ui);
    _container->Register<DebugService>([](Container&) { return std::make_unique<DebugService>(); });
    _container->Build();  // initialises the services, as at start-up
  }

  // Built inactive, injected, then activated, as the layout builders do.
  GameObject& Build(const std::string& name, const std::function<void(GameObject&)>& build,
                    GameObject* parent = nullptr) {
    return _container->Instantiate(engine.activeScene(), parent, name, build);
  }
  // A button of the given kind on a new object under `parent`, set up by `setUp` before its creation.
  template <class B = ButtonController>
  static B& AddButton(GameObject& parent, const std::string& name,
                      const std::function<void(B&)>& setUp = {}) {
    // Call this from inside a Build callback, while the parent is still inactive. The Button and
    // the other components go on before the controller, and `setUp` runs last, so the fields it
    // sets are in place when activation runs the creation step.
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasGroup>();
    object.AddComponent<Button>();
    B& button = object.AddComponent<B>();
    if (setUp) setUp(button);
    return button;
  }
  // Wraps the button in a holder because AddButton needs a parent that is not active yet. Build
  // runs the callback before it returns, so `made` is set by the time it is dereferenced.
  template <class B = ButtonController>
  B& MakeButton(const std::string& name, const std::function<void(B&)>& setUp = {}) {
    B* made = nullptr;
    Build(name + " holder", [&](GameObject& holder) { made = &AddButton<B>(holder, name, setUp); });
    return *made;
  }

  // The main bar over its classic group and its big icons; the big icons fade in and out over half a
  // second, after a wait of two seconds for a plain show.
  MainButtonsWindow& MakeMainButtons(const char* mainUIView) {
    // The view is a remote setting, so the services are restarted with it before the window
    // exists. References taken earlier from Classic(), State() or Settings() do not survive this
    // call.
    Start({{"gameplay_mainUIView", mainUIView}}, false);
    MainButtonsWindow* window = nullptr;
    Build("MainButtons", [&](GameObject& object) {
      object.AddComponent<CanvasGroup>();
      window = &object.AddComponent<MainButtonsWindow>();
      window->classicButtonsGroup = &object.CreateChild("Classic");
      GameObject& big = object.CreateChild("BigIcons");
      big.AddComponent<CanvasGroup>();
      big.AddComponent<RectTransform>();
      auto& bigIcons = big.AddComponent<BigIconsWindow>();
      bigIcons.showDuration = 0.5f;
      bigIcons.hideDuration = 0.5f;
      bigIcons.delay = 2;
      window->_bigIconsWindow = &bigIcons;
    });
    Frame();
    return *window;
  }

  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Plays of the interface click, on whichever voice carries it.
  int ClickSoundsPlayed() const {
    // A running total over the voices whose present clip is a button clip, never reset between
    // clicks: two clicks read 1 and then 2. Matching the ending counts clips of either set.
    int starts = 0;
    for (const auto& voice : device.Voices())
      if (voice->clip && voice->clip->name.ends_with(" button")) starts += voice->starts;
    return starts;
  }
  // Takes the first voice in the device's order that has a clip and has been started, whatever the
  // clip is. It therefore names the click only while nothing else has been played.
  std::string LastClickSound() const {
    for (const auto& voice : device.Voices())
      if (voice->clip && voice->starts > 0) return voice->clip->name;
    return "(none)";
  }

  // These look up the current service on each call. Ask again after a Start rather than keeping
  // the reference.
  ClassicLevelService& Classic() { return *_classic; }
  GameStateService& State() { return *_gameState; }
  SettingsService& Settings() { return *_settings; }

  // Declared ahead of the services on purpose of lifetime: members are destroyed in reverse order,
  // so the engine, device and store outlast the services that refer to them.
  Engine engine;
  testing::FakeAudioDevice device;
  PreferencesStore preferences;

 private:
  std::unique_ptr<VantorStandIn> _sdk;
  AssetLoader _assets{AssetLoader::Completion::deterministic};
  RemoteConfigsService _remote;
  LevelSequence _sequence;
  LargeLevelsConfigs _largeConfigs;
  // Comes before the services for the same reason: the level services are constructed with a
  // reference to the container, and this order destroys them first.
  std::unique_ptr<Container> _container;
  std::unique_ptr<ClassicLevelService> _classic;
  std::unique_ptr<LargeLevelsService> _large;
  std::unique_ptr<GameStateService> _gameState;
  std::unique_ptr<SettingsService> _settings;
  std::unique_ptr<AudioService> _audio;
  std::unique_ptr<UIService> _ui;
};

// --- ButtonController ---

TEST_F(WindowFrameworkTest, ClickPlaysTheInterfaceClickAndThenRaisesOnClicked) {
  auto& button = MakeButton("Play");
  std::vector<int> soundsWhenClicked;
  // The handler samples the sound count at the moment it runs, which is what proves the order. Had
  // OnClicked come first, the first sample would be 0 instead of 1.
  auto subscription = button.OnClicked.Subscribe([&] { soundsWhenClicked.push_back(ClickSoundsPlayed()); });
  button.button().Click();
  EXPECT_EQ(soundsWhenClicked, std::vector<int>{1}) << "the sound is asked for before OnClicked";
  EXPECT_EQ(LastClickSound(), "default button");
  button.button().Click();
  EXPECT_EQ(soundsWhenClicked, (std::vector<int>{1, 2}));
}

TEST_F(WindowFrameworkTest, ClickWithTheSoundSwitchOffIsSilentButStillRaisesOnClicked) {
  // The switch is set on the same SettingsService the audio service was built with, so the click
  // is silenced there and not in the button.
  Settings().SetIsSoundOn(false);
  auto& button = MakeButton("Play");
  int clicks = 0;
  auto subscription = button.OnClicked.Subscribe([&] { ++clicks; });
  button.button().Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ClickSoundsPlayed(), 0);
}

TEST_F(WindowFrameworkTest, SetStateShowsTheOnOrTheOffObjects) {
  std::vector<GameObject*> on, off;
  auto& button = MakeButton<ButtonController>("Toggle", [&](ButtonController& b) {
    for (const char* name : {"On A", "On B"}) on.push_back(&b.gameObject().CreateChild(name));
    off.push_back(&b.gameObject().CreateChild("Off"));
    b.onStateObjects = on;
    b.offStateObjects = off;
  });
  // The sequence covers both changes of state and a repeated one, so setting the same state twice
  // must leave the objects as they are.
  for (bool state : {false, true, true, false}) {
    button.SetState(state);
    for (GameObject* object : on) EXPECT_EQ(object->activeSelf(), state) << object->name() << " " << state;
    for (GameObject* object : off) EXPECT_EQ(object->activeSelf(), !state) << object->name() << " " << state;
  }
}

// --- pressed look, for the plain button and the close button's variants ---

struct PressCase {
  // One kind of button with its two switches and what a press and a click should then do. The
  // expectations are spelled out in each row instead of being computed from the switches.
  const char* name;
  bool closeButton;
  bool dontPlaySound;
  bool dontScaleWhilePressed;
  bool expectSound;
  bool expectPressedLook;
};

class PressedLookTest : public WindowFrameworkTest, public ::testing::WithParamInterface<PressCase> {
 protected:
  // Builds the button the current case asks for and hands back its pressed-look object through
  // `hold`. Both pointers are valid once the surrounding Build has returned.
  ButtonController& MakeCaseButton(GameObject& parent, GameObject*& hold) {
    const PressCase& c = GetParam();
    auto setUp = [&hold](ButtonController& b) {
      hold = &b.gameObject().CreateChild("Hold");
      hold->SetActive(false);
      b.onHoldButtonObjects = {hold};
    };
    // A plain button has neither switch, so the two flags of its row are not applied.
    if (!c.closeButton) return AddButton<ButtonController>(parent, "Button", setUp);
    return AddButton<CloseButtonController>(parent, "Close", [&](CloseButtonController& b) {
      setUp(b);
      b.dontPlaySound = c.dontPlaySound;
      b.dontScaleWhilePressed = c.dontScaleWhilePressed;
    });
  }
};

TEST_P(PressedLookTest, PressShowsThePressedLookAndReleaseRestoresIt) {
  const PressCase& c = GetParam();
  GameObject* hold = nullptr;
  ButtonController* button = nullptr;
  Build("Holder", [&](GameObject& holder) { button = &MakeCaseButton(holder, hold); });
  // A reference to the live transform, not a copy, so the same name reads the new scale after each
  // event below.
  const Vec3& scale = button->gameObject().transform().localScale;
  const float pressed = c.expectPressedLook ? ButtonController::kPressedScale : 1.0f;

  // The event is raised directly on the button, so neither a frame nor a pointer position is
  // needed and the look must change within the call.
  button->button().OnPointerDown().Raise();
  EXPECT_FLOAT_EQ(scale.x, pressed);
  EXPECT_FLOAT_EQ(scale.y, pressed);
  EXPECT_FLOAT_EQ(scale.z, pressed);
  // One switch governs both halves of the look: with dontScaleWhilePressed the hold object stays
  // hidden as well as the scale staying at 1.
  EXPECT_EQ(hold->activeSelf(), c.expectPressedLook);

  button->button().OnPointerUp().Raise();
  EXPECT_FLOAT_EQ(scale.x, 1);
  EXPECT_FLOAT_EQ(scale.y, 1);
  EXPECT_FLOAT_EQ(scale.z, 1);
  EXPECT_FALSE(hold->activeSelf());
}

TEST_P(PressedLookTest, ClickSoundFollowsTheButtonsSettingAndOnClickedIsAlwaysRaised) {
  const PressCase& c = GetParam();
  GameObject* hold = nullptr;
  ButtonController* button = nullptr;
  Build("Holder", [&](GameObject& holder) { button = &MakeCaseButton(holder, hold); });
  int clicks = 0;
  auto subscription = button->OnClicked.Subscribe([&] { ++clicks; });
  button->button().Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ClickSoundsPlayed(), c.expectSound ? 1 : 0);
}

// The close button appears with all four combinations of its switches, which shows that they are
// independent: SilentClose still shrinks and UnscaledClose still clicks.
const PressCase kPressCases[] = {
    {"PlainButton", false, false, false, true, true},
    {"CloseButton", true, false, false, true, true},
    {"SilentClose", true, true, false, false, true},
    {"UnscaledClose", true, false, true, true, false},
    {"SilentUnscaledClose", true, true, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Buttons, PressedLookTest, ::testing::ValuesIn(kPressCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(WindowFrameworkTest, SilentCloseButtonStillHidesItsWindow) {
  BaseWindowController* window = nullptr;
  Build("Window", [&](GameObject& object) {
    object.AddComponent<CanvasGroup>();
    auto& close = AddButton<CloseButtonController>(object, "Close",
                                                   [](CloseButtonController& b) { b.dontPlaySound = true; });
    window = &object.AddComponent<BaseWindowController>();
    // The window is told about its close button before activation, so the list is complete when
    // the window is created.
    window->CloseButtons = {&close};
  });
  window->Show();
  ASSERT_EQ(window->IsShownNow(), true);
  window->CloseButtons.front()->button().Click();
  // No frame is stepped between the click and these checks: the window must be hidden, with alpha
  // 0, by the time Click returns.
  EXPECT_EQ(window->IsShownNow(), false);
  EXPECT_EQ(window->canvasGroup().alpha, 0);
  EXPECT_EQ(ClickSoundsPlayed(), 0);
}

// --- SettingsUiController ---

struct SlideCase {
  const char* name;
  bool isDebug;
  // Consent is not counted because it is hidden. Between the two layouts one more counted button
  // moves the open position by 200 units, from 650 to 850 below.
  int countedButtons;
  float openedPos;  // the target, relative to the closed position
  float stopsAt;    // where the 60-unit steps end
};

class SettingsSlideTest : public WindowFrameworkTest, public ::testing::WithParamInterface<SlideCase> {
 protected:
  // The group holds the five switches; the consent button is hidden (no consent rules) and the debug
  // button shows only in a debug run.
  SettingsUiController& MakeSlideOut(float closedPos) {
    // The debug flag reaches the interface through the UIService constructor, so the services have
    // to be rebuilt before the controller is made.
    Start({}, GetParam().isDebug);
    SettingsUiController* controller = nullptr;
    Build("SlideOut", [&](GameObject& object) {
      object.AddComponent<RectTransform>();
      object.AddComponent<CanvasGroup>();
      controller = &object.AddComponent<SettingsUiController>();
      controller->m_settingsButton = &AddButton(object, "SettingsButton");
      GameObject& group = object.CreateChild("Group");
      controller->m_buttonGroup = &group.AddComponent<RectTransform>();
      // Must be set before creation: the controller takes the group's position at that time as its
      // closed position, which StartGroupPos then reports.
      controller->m_buttonGroup->anchoredPosition.y = closedPos;
      auto toggle = [](ButtonController& b) {
        b.onStateObjects = {&b.gameObject().CreateChild("On")};
        b.offStateObjects = {&b.gameObject().CreateChild("Off")};
      };
      controller->m_vibroButton = &AddButton<ButtonController>(group, "Vibro", toggle);
      controller->m_soundButton = &AddButton<ButtonController>(group, "Sound", toggle);
      controller->m_musicButton = &AddButton<ButtonController>(group, "Music", toggle);
      controller->m_gdprButton = &AddButton(group, "Consent");
      controller->m_debugButton = &AddButton(group, "Debug");
    });
    Frame();
    return *controller;
  }
  static float GroupY(const SettingsUiController& c) { return c.m_buttonGroup->anchoredPosition.y; }
  void FinishSlide(const SettingsUiController& c) {
    // The limit keeps a slide that never ends from hanging the run. The longest one here takes
    // fifteen steps, one a frame, so 100 frames leave ample room. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    for (int frames = 0; c.IsAnimatingNow() && frames < 100; ++frames) Frame();
    ASSERT_FALSE(c.IsAnimatingNow());
    Frames(10);  // the turn may outlast the slide
  }
};

TEST_P(SettingsSlideTest, OpenAndCloseSlideTheGroupAndTurnTheButton) {
  const SlideCase& c = GetParam();
  // A closed position other than 0 shows that the targets are relative to it. In the release
  // layout the group aims for 120 - 650 = -530 and comes to rest at 120 - 660 = -540.
  const float closed = 120;
  auto& slideOut = MakeSlideOut(closed);
  EXPECT_EQ(slideOut.NumObjectsInGroup(), c.countedButtons);
  EXPECT_FLOAT_EQ(slideOut.StartGroupPos(), closed);
  EXPECT_FLOAT_EQ(slideOut.OpenedGroupPos(), closed + c.openedPos);
  EXPECT_FALSE(slideOut.IsOpened());

  slideOut.m_settingsButton->button().Click();
  EXPECT_TRUE(slideOut.IsAnimatingNow());
  FinishSlide(slideOut);
  EXPECT_TRUE(slideOut.IsOpened());
  EXPECT_FLOAT_EQ(GroupY(slideOut), closed + c.stopsAt) << "not snapped to the open position";
  EXPECT_NEAR(slideOut.SettingsButtonAngle(), 150, 0.01);

  slideOut.m_settingsButton->button().Click();
  FinishSlide(slideOut);
  EXPECT_FALSE(slideOut.IsOpened());
  // The way back covers the same whole steps, so it lands exactly on the start: in the release
  // layout eleven steps of 60 lead from -540 to 120.
  EXPECT_FLOAT_EQ(GroupY(slideOut), closed);
  const float angle = slideOut.SettingsButtonAngle();
  // Zero degrees may read as slightly above 0 or slightly below 360 after the turn back, so both
  // ends of the circle are accepted.
  EXPECT_TRUE(angle < 0.01f || angle > 359.99f) << angle;
}

TEST_P(SettingsSlideTest, PressDuringTheSlideIsIgnored) {
  const SlideCase& c = GetParam();
  auto& slideOut = MakeSlideOut(0);
  slideOut.m_settingsButton->button().Click();
  Frames(3);
  ASSERT_TRUE(slideOut.IsAnimatingNow());
  // Pressed again a few frames in, well before the group or the button reaches its end. If this
  // press started a second slide and turn beside the first, the next frame would move the group by
  // 120 and the button by 40 degrees.
  slideOut.m_settingsButton->button().Click();
  const float before = GroupY(slideOut);
  const float angleBefore = slideOut.SettingsButtonAngle();
  Frame();
  EXPECT_FLOAT_EQ(GroupY(slideOut), before - 60) << "one slide runs, one step a frame";
  EXPECT_NEAR(slideOut.SettingsButtonAngle(), angleBefore + 20, 0.01) << "one turn runs";
  FinishSlide(slideOut);
  EXPECT_TRUE(slideOut.IsOpened()) << "the second press did not turn the slide back";
  EXPECT_FLOAT_EQ(GroupY(slideOut), c.stopsAt);
  EXPECT_NEAR(slideOut.SettingsButtonAngle(), 150, 0.01);
}

TEST_P(SettingsSlideTest, LevelEventsCloseTheGroupAndHideAndShowTheController) {
  auto& slideOut = MakeSlideOut(0);
  // Raised first on a closed group, because a handler that merely toggled would open it here. The
  // same event after the press must close it.
  Classic().OnLevelFinished.Raise();
  EXPECT_FALSE(slideOut.IsAnimatingNow()) << "a closed group stays put";
  slideOut.m_settingsButton->button().Click();
  FinishSlide(slideOut);
  ASSERT_TRUE(slideOut.IsOpened());
  Classic().OnLevelFinished.Raise();
  FinishSlide(slideOut);
  EXPECT_FALSE(slideOut.IsOpened());
  EXPECT_FLOAT_EQ(GroupY(slideOut), 0);

  // Only the events are raised, the level service does not play a level. That leaves the
  // controller's own reactions as the sole cause of what is checked.
  Classic().OnLevelWon.Raise();
  EXPECT_EQ(slideOut.IsShownNow(), false) << "hidden from the win";
  Classic().OnLevelStarted.Raise();
  EXPECT_EQ(slideOut.IsShownNow(), true) << "back with the next level";
}

const SlideCase kSlideCases[] = {
    // 3 switches: 650 below, eleven steps of 60 reach 660 below.
    {"Release", false, 3, -650, -660},
    // The debug button counts too: 850 below, fifteen steps reach 900 below.
    {"Debug", true, 4, -850, -900},
};
INSTANTIATE_TEST_SUITE_P(Layouts, SettingsSlideTest, ::testing::ValuesIn(kSlideCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// --- MainButtonsWindow and BigIconsWindow ---

struct LayoutCase {
  // The two flags are opposites in each row: exactly one of the layouts is active for a given
  // view.
  const char* name;
  const char* mainUIView;
  bool classicGroupActive;
  bool bigIconsActive;
};

class MainButtonsLayoutTest : public WindowFrameworkTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MainButtonsLayoutTest, RemoteMainUIViewChoosesTheLayoutOnce) {
  const LayoutCase& c = GetParam();
  auto& window = MakeMainButtons(c.mainUIView);
  EXPECT_EQ(window.classicButtonsGroup->activeSelf(), c.classicGroupActive);
  EXPECT_EQ(window._bigIconsWindow->gameObject().activeSelf(), c.bigIconsActive);

  // A later configuration and the mode changes leave the layout as chosen.
  Vantor::Install(nullptr);
  // Answers with the opposite view, so a window that read the setting again on a mode change would
  // swap its layouts and fail the checks below.
  VantorStandIn other(
      VantorStandInSettings{.overrides = {{"gameplay_mainUIView", c.bigIconsActive ? "0" : "1"}}});
  Vantor::Install(&other);
  State().ChangeLevelMode(LevelMode::large);
  State().ChangeLevelMode(LevelMode::classic);
  EXPECT_EQ(window.classicButtonsGroup->activeSelf(), c.classicGroupActive);
  EXPECT_EQ(window._bigIconsWindow->gameObject().activeSelf(), c.bigIconsActive);
  engine.DestroyAllObjects();
  Vantor::Install(nullptr);
}

const LayoutCase kLayoutCases[] = {
    {"Classic", "0", true, false},
    {"BigIcons", "1", false, true},
};
INSTANTIATE_TEST_SUITE_P(Views, MainButtonsLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(WindowFrameworkTest, MainButtonsShowInTheClassicModeAndHideInTheLargeOne) {
  MainButtonsWindow* window = &MakeMainButtons("0");
  // Large comes twice, so hiding is checked again after the window has been shown. No frame runs
  // in between, which means that alpha has to jump to its end value with the mode change.
  for (LevelMode mode : {LevelMode::large, LevelMode::classic, LevelMode::large}) {
    State().ChangeLevelMode(mode);
    EXPECT_EQ(window->IsShownNow(), mode == LevelMode::classic) << static_cast<int>(mode);
    EXPECT_EQ(window->canvasGroup().alpha, mode == LevelMode::classic ? 1 : 0);
  }
}

TEST_F(WindowFrameworkTest, BigIconsAppearAtOnceWhenALevelStartsAndFadeWhenDrawingStarts) {
  auto& window = MakeMainButtons("1");
  BigIconsWindow& bigIcons = *window._bigIconsWindow;
  // Starts from fully transparent, so any alpha above 0 after the first frame comes from the new
  // fade. With the two-second delay, the first 120 frames would still show 0.
  bigIcons.canvasGroup().alpha = 0;

  Classic().OnLevelStarted.Raise();
  Frame();
  EXPECT_GT(bigIcons.canvasGroup().alpha, 0) << "the authored delay is not waited for";
  Frames(15);  // a quarter second: halfway in
  // Sixteen of the thirty fade frames have run by now, about 0.53 for an even fade. The bounds
  // from 0.3 to 0.7 only make sure that the show is cut off midway.
  const float cutOffAt = bigIcons.canvasGroup().alpha;
  ASSERT_GT(cutOffAt, 0.3f);
  ASSERT_LT(cutOffAt, 0.7f);

  Classic().OnPlayingLevelStarted.Raise();
  Frame();
  EXPECT_LT(bigIcons.canvasGroup().alpha, cutOffAt) << "the running show is cut off";
  // Input is shut off as soon as the fade-out begins, not when it ends.
  EXPECT_FALSE(bigIcons.canvasGroup().interactable);
  Frames(30);
  EXPECT_EQ(bigIcons.IsShownNow(), false);
  EXPECT_EQ(bigIcons.canvasGroup().alpha, 0);

  Classic().OnLevelStarted.Raise();
  // The half-second fade takes thirty frames, and one more is allowed for. The full alpha also
  // shows that the earlier cut-off left nothing behind that disturbs a later show.
  Frames(31);
  EXPECT_EQ(bigIcons.IsShownNow(), true);
  EXPECT_EQ(bigIcons.canvasGroup().alpha, 1);
  EXPECT_TRUE(bigIcons.canvasGroup().interactable);
}

}  // namespace
}  // namespace pb
