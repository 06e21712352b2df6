// The testers' debug panel as it is built, on the real services with twenty one-path levels in memory:
// opening and closing it (and the banner with it), jumping to a level with the slider dragged by a finger
// or with the step buttons, what the large mode keeps from a choice, the pencil stepper, and the settings
// interfaces' debug button that opens it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/main_level_service.h"
#include "collection/pencil_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "pencil/pencil_sprites.h"
#include "platform/container.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/render/graphics_context.h"
#include "platform/render/image.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/vantor_stand_in.h"
#include "services/debug_service.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/temp_folder.h"
#include "ui/builders/debug_panel_builder.h"
#include "ui/builders/settings_pop_up_builder.h"
#include "ui/builders/settings_slide_out_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/button_controller.h"
#include "ui/debug_pencil_slider.h"
#include "ui/debug_ui_controller.h"
#include "ui/qiro/slider_controller.h"
#include "ui/settings_pop_up.h"
#include "ui/settings_ui_controller.h"
#include "ui/ui_service.h"

namespace pb {
namespace {

using Kind = PointerEvent::Kind;

constexpr int kLevels = 20;

PencilData Pencil(std::string id, std::string picture) {
  PencilData pencil;
  pencil.ID = std::move(id);
  pencil.IconInGallery.image = std::move(picture);
  return pencil;
}

// The panel over a debug build's interface: the interface canvas (its pointer system and a backdrop that
// takes every press) is made after the panel, so only the panel's sorting order puts it on top. Every
// level load is recorded by its asset key.
class DebugPanelTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  explicit DebugPanelTest(std::vector<PencilData> pencils = {Pencil("first", {})})
      : InterfaceFixture({.sdk = VantorStandInSettings{.bannerShownAtStart = true}}) {
    LoadOnePathLevels(
        {.count = kLevels, .onLoad = [this](const std::string& key) { loaded.push_back(key); }});
    RegisterServices();
    container.Register<PencilService>([pencils = std::move(pencils)](Container& c) {
      return std::make_unique<PencilService>(PencilConfigs{pencils}, c.Resolve<ClassicLevelService>(),
                                             c.Resolve<PreferencesStore>());
    });
    container.Register<PencilSprites>(
        [this](Container&) { return std::make_unique<PencilSprites>(pictures.Path(), true); });
    container.Register<DebugService>([](Container&) { return std::make_unique<DebugService>(); });
    container.Register<UIService>([](Container&) { return std::make_unique<UIService>(true); });
    BuildServices();

    MakeRoot("DebugPanel", [this](GameObject& root) { panel = &BuildDebugPanel(root, look); });
    MakeCanvas("Interface", [this](GameObject& root) {
      root.AddComponent<PointerEventSystem>();
      MakeStretched(root, "Backdrop").AddComponent<UIImageElement>();
      interfaceRoot = &root;
    });
    levelStarts = Classic().OnLevelStarted.Subscribe([this] { ++started; });
    Frame();  // the scene starts
  }

  LargeLevelsService& Large() { return container.Resolve<LargeLevelsService>(); }
  MainLevelService& Main() { return container.Resolve<MainLevelService>(); }
  PencilService& Pencils() { return container.Resolve<PencilService>(); }
  DebugService& Debug() { return container.Resolve<DebugService>(); }

  bool MenuOpen() const { return panel->debugMenu->activeSelf(); }

  // The level at the stored position, played until it has started; the loads so far are forgotten.
  void StartLevel() {
    Classic().LoadLevelNow();
    for (int i = 0; i < 60 && Classic().LevelData() == nullptr; ++i) Frame();
    ASSERT_NE(Classic().LevelData(), nullptr) << "the level never started";
    loaded.clear();
    started = 0;
  }
  void StoreLevel(int index) {
    Classic().SetLevelIndex(index);
    Classic().SetLevelShowNumber(index + 1);
  }
  void Open() {
    if (!MenuOpen()) Debug().OnDebugClicked.Raise();
    Frame();
    ASSERT_TRUE(MenuOpen());
  }
  // Enough frames for a load in flight to start its level.
  void Settle() { Frames(10); }

  struct Stored {
    int index, number, lap;
    friend bool operator==(const Stored&, const Stored&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Stored& s) {
      return out << "index " << s.index << ", number " << s.number << ", lap " << s.lap;
    }
  };
  Stored StoredPosition() { return {Classic().LevelIndex(), Classic().LevelShowNumber(), Classic().Lap()}; }

  // Where on the slider's track the handle stands for `level`.
  Vec2 TrackPoint(int level) const {
    const float along = static_cast<float>(level - 1) / (kLevels - 1);
    return WindowPoint(panel->sliderController->slider->track->gameObject(), {along, 0.5f});
  }
  // A finger presses the slider at level `from`, drags through `through` and is held there.
  void DragSlider(int from, const std::vector<int>& through) {
    engine.pointer().Push({Kind::down, TrackPoint(from)});
    Frame();
    for (int level : through) {
      engine.pointer().Push({Kind::move, TrackPoint(level)});
      Frame();
    }
  }
  void Release(int at) {
    engine.pointer().Push({Kind::up, TrackPoint(at)});
    Frame();
  }

  testing::TempFolder pictures{"pb-debug-pencils"};
  DebugUiController* panel = nullptr;
  GameObject* interfaceRoot = nullptr;
  std::vector<std::string> loaded;
  int started = 0;

 private:
  Subscription levelStarts;
};

// --- opening, closing and the banner ---

TEST_F(DebugPanelTest, TheMenuStartsClosedAndEachClickTogglesItHidingTheBannerWhileOpen) {
  EXPECT_FALSE(MenuOpen());
  EXPECT_TRUE(sdk->IsBannerShown()) << "nothing touches the banner before the menu is used";
  Debug().OnDebugClicked.Raise();
  EXPECT_TRUE(MenuOpen());
  EXPECT_FALSE(sdk->IsBannerShown());
  Debug().OnDebugClicked.Raise();
  EXPECT_FALSE(MenuOpen());
  EXPECT_TRUE(sdk->IsBannerShown());

  Open();
  ASSERT_NE(panel->closeButton, nullptr);
  Tap(panel->closeButton->gameObject());
  EXPECT_FALSE(MenuOpen()) << "the close button closes it like the debug button";
  EXPECT_TRUE(sdk->IsBannerShown());
  Debug().OnDebugClicked.Raise();
  EXPECT_TRUE(MenuOpen()) << "and the next click opens it again";
}

// --- the level slider ---

TEST_F(DebugPanelTest, TheSliderSpansTheClassicLevelsAndShowsTheShownNumber) {
  StoreLevel(6);
  StartLevel();
  EXPECT_FLOAT_EQ(panel->sliderController->MinValue(), 1);
  EXPECT_FLOAT_EQ(panel->sliderController->MaxValue(), kLevels);
  EXPECT_FLOAT_EQ(panel->sliderController->Value(), 7);
  EXPECT_EQ(panel->levelNumInSlider->text(), "7");
}

TEST_F(DebugPanelTest, ChoosingTenWithTheFingerStoresItAndLoadsItOnlyOnRelease) {
  StartLevel();
  Classic().SetLap(3);
  Open();
  DragSlider(1, {5, 10});
  EXPECT_EQ(StoredPosition(), (Stored{9, 10, 0}));
  EXPECT_EQ(panel->levelNumInSlider->text(), "10");
  Settle();
  EXPECT_TRUE(loaded.empty()) << "nothing loads while the finger is held";
  Release(10);
  Settle();
  EXPECT_EQ(loaded, (std::vector<std::string>{"level9"}));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(StoredPosition(), (Stored{9, 10, 0}));
}

TEST_F(DebugPanelTest, AClosedMenuFollowsTheLevelsButStoresNothing) {
  StartLevel();
  Open();
  Debug().OnDebugClicked.Raise();  // closed again, its slider now reporting
  Classic().SetLap(2);
  Classic().SetLevelIndex(4);
  Classic().SetLevelShowNumber(25);  // the second lap: past the slider's end
  Classic().OnLevelStarted.Raise();
  EXPECT_FLOAT_EQ(panel->sliderController->Value(), kLevels) << "the slider follows as far as it goes";
  EXPECT_EQ(panel->levelNumInSlider->text(), "25");
  panel->sliderController->SetValue(12);
  Settle();
  EXPECT_EQ(StoredPosition(), (Stored{4, 25, 2}));
  EXPECT_TRUE(loaded.empty());
}

// --- the step buttons ---

enum class Step { back, forward };

struct StepCase {
  const char* name;
  int fromIndex;
  Step step;
  int toIndex;
};
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class DebugStepTest : public DebugPanelTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DebugStepTest, AStepStoresTheNeighbourAndLoadsIt) {
  const StepCase& c = GetParam();
  StoreLevel(c.fromIndex);
  StartLevel();
  Open();
  Tap(c.step == Step::back ? panel->leftButton->gameObject() : panel->rightButton->gameObject());
  Settle();
  EXPECT_EQ(Classic().LevelIndex(), c.toIndex);
  EXPECT_EQ(Classic().LevelShowNumber(), c.toIndex + 1);
  EXPECT_FLOAT_EQ(panel->sliderController->Value(), static_cast<float>(c.toIndex + 1));
  EXPECT_EQ(loaded, (std::vector<std::string>{"level" + std::to_string(c.toIndex)}));
  EXPECT_EQ(started, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, DebugStepTest,
                         ::testing::Values(StepCase{"BackAtTheFirstStaysThere", 0, Step::back, 0},
                                           StepCase{"BackFromTheMiddle", 5, Step::back, 4},
                                           StepCase{"ForwardFromTheMiddle", 5, Step::forward, 6},
                                           StepCase{"ForwardAtTheLastStaysThere", kLevels - 1, Step::forward,
                                                    kLevels - 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DebugPanelTest, InTheLargeModeAChoiceIsStoredButNothingLoads) {
  StartLevel();
  Main().CurrentLevelService = &Large();
  Open();
  DragSlider(1, {10});
  Release(10);
  Settle();
  EXPECT_EQ(StoredPosition(), (Stored{9, 10, 0}));
  Tap(panel->rightButton->gameObject());
  Settle();
  EXPECT_EQ(StoredPosition(), (Stored{10, 11, 0}));
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(started, 0);
}

// --- the pencil stepper ---

// Pictures of a size of their own, so that the shown texture tells which pencil it is; the third pencil
// has none.
class DebugPencilTest : public DebugPanelTest {
 protected:
  DebugPencilTest()
      : DebugPanelTest({Pencil("first", "first.png"), Pencil("second", "second.png"), Pencil("third", {})}) {}

  void SetUp() override {
    std::string error;
    context = GraphicsContext::Create({.width = 64, .height = 64, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    const std::pair<const char*, PixelSize> sizes[] = {{"first", {40, 8}}, {"second", {30, 30}}};
    for (const auto& [id, size] : sizes)
      ASSERT_TRUE(
          files::WriteFileAtomic(pictures / (std::string(id) + ".png"),
                                 EncodePng(Image::Blank(size.width, size.height, ImageFormat::rgba32))));
    Open();
    stepper = engine.activeScene().FindComponent<DebugPencilSlider>(true);
    ASSERT_NE(stepper, nullptr);
  }

  // The size of the shown picture, or nothing for the placeholder.
  std::optional<PixelSize> Shown() const {
    if (!stepper->pencilIcon->texture) return std::nullopt;
    return stepper->pencilIcon->texture->size();
  }

  std::unique_ptr<GraphicsContext> context;
  DebugPencilSlider* stepper = nullptr;
};

TEST_F(DebugPencilTest, TheArrowsStepThroughThePencilsAndThePictureFollows) {
  EXPECT_EQ(Shown(), (PixelSize{40, 8}));
  const Vec2 box = stepper->pencilIcon->rectTransform().sizeDelta;
  EXPECT_NEAR(box.x / box.y, 5, 0.01) << "the picture keeps its proportions";

  const struct {
    Step step;
    int index;
    std::optional<PixelSize> shown;
  } steps[] = {{Step::forward, 1, PixelSize{30, 30}},
               {Step::forward, 2, std::nullopt},  // no picture: the placeholder, not the last picture
               {Step::forward, 0, PixelSize{40, 8}},
               {Step::back, 0, PixelSize{40, 8}},
               {Step::forward, 1, PixelSize{30, 30}},
               {Step::back, 0, PixelSize{40, 8}}};
  for (const auto& s : steps) {
    Tap(s.step == Step::back ? stepper->leftButton->gameObject() : stepper->rightButton->gameObject());
    EXPECT_EQ(Pencils().CurrentPencilIndex(), s.index);
    EXPECT_EQ(Shown(), s.shown) << "at pencil " << s.index;
  }
}

TEST_F(DebugPencilTest, APencilChosenElsewhereShowsEvenWhileTheMenuIsClosed) {
  Debug().OnDebugClicked.Raise();
  ASSERT_FALSE(MenuOpen());
  Pencils().SetPencilById("second");
  EXPECT_EQ(Shown(), (PixelSize{30, 30}));
}

// --- the settings interfaces' debug button ---

enum class Settings { popUp, slideOut };

struct SettingsCase {
  const char* name;
  Settings settings;
};
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class SettingsDebugButtonTest : public DebugPanelTest, public ::testing::WithParamInterface<SettingsCase> {
 protected:
  // The debug button of the chosen interface, built into the game's interface in a debug build.
  ButtonController& BuildDebugButton() {
    ButtonController* debugButton = nullptr;
    container.Instantiate(engine.activeScene(), interfaceRoot, "Settings", [&](GameObject& holder) {
      holder.AddComponent<RectTransform>().SetStretch(0);
      debugButton = GetParam().settings == Settings::popUp
                        ? BuildSettingsPopUp(holder, look).m_debugButton
                        : BuildSettingsSlideOut(holder, look).m_debugButton;
    });
    Frame();  // the interface starts and wires its clicks
    if (GetParam().settings == Settings::popUp) {
      container.Resolve<UIService>().OnSettingsWindowCalled.Raise();
      Frames(30);
    }
    return *debugButton;
  }
};

TEST_P(SettingsDebugButtonTest, TheDebugButtonOpensAndClosesTheMenu) {
  ButtonController& debugButton = BuildDebugButton();
  ASSERT_TRUE(debugButton.gameObject().activeSelf()) << "a debug build shows it";
  Button& button = *debugButton.gameObject().GetComponent<Button>();
  button.Click();
  EXPECT_TRUE(MenuOpen());
  EXPECT_FALSE(sdk->IsBannerShown());
  button.Click();
  EXPECT_FALSE(MenuOpen());
  EXPECT_TRUE(sdk->IsBannerShown());
}

INSTANTIATE_TEST_SUITE_P(Interfaces, SettingsDebugButtonTest,
                         ::testing::Values(SettingsCase{"PopUp", Settings::popUp},
                                           SettingsCase{"SlideOut", Settings::slideOut}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pb
