// The small reusable widgets: the slider with drag events (what it reports for drags, taps and code, and
// where the finger lets go) and the row of rating stars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/pointer_input.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "tests/ui/ui_item_fixture.h"
#include "ui/builders/ui_widgets.h"
#include "ui/qiro/slider_controller.h"
#include "ui/qiro/star_item.h"
#include "ui/qiro/stars_bar.h"

namespace pb {
namespace {

using Kind = PointerEvent::Kind;
using Qiro_UI::SliderController;
using Qiro_UI::Elements::StarItem;
using Qiro_UI::Elements::StarsBar;

// A texture that is only told apart from others (no graphics context in these tests).
class MarkTexture final : public Texture {
 public:
  MarkTexture() : Texture({1, 1}, TextureFormat::rgba8, FilterMode::linear) {}
};

// A 540 × 960 screen with the pointer event system; taps go through it like a finger's.
class WidgetTest : public ::testing::Test, public testing::UiItemFixture {
 protected:
  static constexpr PixelSize kScreen{540, 960};

  WidgetTest() : root(engine.activeScene().CreateObject("Canvas")) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetTargetSizeForTests(kScreen);
    root.AddComponent<PointerEventSystem>();
  }
  ~WidgetTest() override { engine.DestroyAllObjects(); }

  void Push(Kind kind, Vec2 window) { engine.pointer().Push({kind, window}); }
  // A point of the object's rectangle, 0..1 from its lower left, in window pixels from the top left.
  static Vec2 WindowPoint(const GameObject& object, Vec2 fraction) {
    const Rect rect = object.GetComponent<RectTransform>()->ScreenRect();
    return {rect.x + rect.width * fraction.x,
            static_cast<float>(kScreen.height) - (rect.y + rect.height * fraction.y)};
  }
  void Tap(const GameObject& object) {
    Push(Kind::down, WindowPoint(object, {0.5f, 0.5f}));
    Push(Kind::up, WindowPoint(object, {0.5f, 0.5f}));
    Frame();
  }

  GameObject& root;
};

// A slider 0..100 across the middle of the screen, with what it reported.
class SliderControllerTest : public WidgetTest {
 protected:
  SliderControllerTest() {
    object = &MakeRect(root, "Slider", {0.5f, 0.5f}, {800, 120});
    slider = &object->AddComponent<SliderController>();
    object->AddComponent<UIImageElement>();  // the track the finger presses
    slider->SetMaxValue(100);
    _probes += slider->DragMoved.Subscribe([this](float value) { moved.push_back(value); });
    _probes += slider->DragEnded.Subscribe([this](float value) { ended.push_back(value); });
    Frame();
  }

  // Presses at a fraction of the track, drags to the others, then lets go at `release` (window pixels).
  void Drag(const std::vector<float>& along, Vec2 release) {
    Push(Kind::down, WindowPoint(*object, {along.front(), 0.5f}));
    Frame();
    for (std::size_t i = 1; i < along.size(); ++i) {
      Push(Kind::move, WindowPoint(*object, {along[i], 0.5f}));
      Frame();
    }
    Push(Kind::move, release);
    Push(Kind::up, release);
    Frame();
  }

  GameObject* object = nullptr;
  SliderController* slider = nullptr;
  std::vector<float> moved;
  std::vector<float> ended;

 private:
  SubscriptionBag _probes;
};

TEST_F(SliderControllerTest, ReportsEveryChangeByDragOrCodeAndTheEndOfADragReleasedOverIt) {
  slider->SetValue(30);
  slider->SetValue(30);
  EXPECT_EQ(moved, (std::vector<float>{30})) << "code moves it too; the same value again is no change";
  EXPECT_TRUE(ended.empty());

  Drag({0.25f, 0.5f, 0.75f}, WindowPoint(*object, {0.75f, 0.5f}));
  EXPECT_EQ(moved, (std::vector<float>{30, 25, 50, 75}));
  EXPECT_EQ(ended, (std::vector<float>{75}));
  EXPECT_FLOAT_EQ(slider->Value(), 75);

  // A tap is a press and a release on the spot.
  Tap(*object);
  EXPECT_EQ(ended, (std::vector<float>{75, 50}));
}

TEST_F(SliderControllerTest, ADragLetGoOffTheSliderMovesItButDoesNotEndOverIt) {
  Drag({0.5f, 1.3f}, WindowPoint(*object, {1.3f, 3}));
  EXPECT_EQ(moved, (std::vector<float>{50, 100})) << "held to the end of the track";
  EXPECT_TRUE(ended.empty());

  Drag({0.5f, 0.2f}, WindowPoint(*object, {0.2f, 0.5f}));
  EXPECT_EQ(ended, (std::vector<float>{20})) << "the next drag ends over it";
}

TEST_F(SliderControllerTest, ARangeThatNoLongerHoldsTheValueMovesIt) {
  slider->SetValue(30);
  slider->SetMinValue(50);
  EXPECT_FLOAT_EQ(slider->Value(), 50);
  slider->SetMinValue(0);
  slider->SetMaxValue(200);
  EXPECT_FLOAT_EQ(slider->Value(), 50) << "a range that still holds it leaves it";
  slider->SetMaxValue(40);
  EXPECT_FLOAT_EQ(slider->Value(), 40);
  EXPECT_FLOAT_EQ(slider->MinValue(), 0);
  EXPECT_FLOAT_EQ(slider->MaxValue(), 40);
  EXPECT_EQ(moved, (std::vector<float>{30, 50, 40}));
}

TEST_F(SliderControllerTest, AnInactiveSliderIgnoresTheFingerAndAHiddenOneIsNotVisible) {
  slider->SetActive(false);
  EXPECT_FALSE(slider->Active());
  Drag({0.2f, 0.8f}, WindowPoint(*object, {0.8f, 0.5f}));
  EXPECT_TRUE(moved.empty());
  EXPECT_TRUE(ended.empty());
  slider->SetValue(60);
  EXPECT_EQ(moved, (std::vector<float>{60})) << "code still moves it";

  slider->SetActive(true);
  EXPECT_TRUE(slider->Visible());
  slider->SetVisible(false);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(slider->Visible());
  Drag({0.2f, 0.8f}, WindowPoint(*object, {0.8f, 0.5f}));
  EXPECT_TRUE(ended.empty());
  slider->SetVisible(true);
  EXPECT_TRUE(slider->Visible());
}

// Five stars in a row; the second is full until the player rates.
class StarsBarTest : public WidgetTest {
 protected:
  static constexpr int kStars = 5;

  StarsBarTest() {
    GameObject& row = MakeRect(root, "Stars", {0.5f, 0.5f}, {1000, 200});
    bar = &row.AddComponent<StarsBar>();
    for (int i = 0; i < kStars; ++i) {
      GameObject& object = MakeRect(row, "Star" + std::to_string(i), {0, 0.5f}, {180, 180},
                                    {10 + 200.0f * static_cast<float>(i), 0});
      object.SetActive(false);
      object.AddComponent<UIImageElement>();
      object.AddComponent<Button>();
      auto& star = object.AddComponent<StarItem>();
      star.m_emptySprite = empty;
      star.m_fullSprite = full;
      star.m_defaultState = i == 1;
      object.SetActive(true);
      bar->m_stars.push_back(&star);
    }
    _rated = bar->Rated.Subscribe([this] { ++rated; });
    Frame();
  }

  // Which stars show full, as 'x' (full) and '.' (empty); a star's look and its state must agree.
  std::string Row() const {
    std::string row;
    for (StarItem* star : bar->m_stars) {
      const auto& shown = star->gameObject().GetComponent<UIImageElement>()->texture;
      EXPECT_EQ(shown == full, star->Active());
      row += shown == full ? 'x' : shown == empty ? '.' : '?';
    }
    return row;
  }

  std::shared_ptr<Texture> empty = std::make_shared<MarkTexture>();
  std::shared_ptr<Texture> full = std::make_shared<MarkTexture>();
  StarsBar* bar = nullptr;
  int rated = 0;

 private:
  Subscription _rated;
};

TEST_F(StarsBarTest, TappingAStarRatesUpToItAndFillsTheStarsBeforeIt) {
  EXPECT_EQ(bar->Rating(), 0);
  EXPECT_EQ(Row(), ".x...") << "the default states before a rating";

  Tap(bar->m_stars[2]->gameObject());
  EXPECT_EQ(bar->Rating(), 3);
  EXPECT_EQ(Row(), "xxx..");
  EXPECT_EQ(rated, 1);

  Tap(bar->m_stars[0]->gameObject());
  EXPECT_EQ(bar->Rating(), 1);
  EXPECT_EQ(Row(), "x....");

  Tap(bar->m_stars[4]->gameObject());
  EXPECT_EQ(bar->Rating(), 5);
  EXPECT_EQ(Row(), "xxxxx");
  EXPECT_EQ(rated, 3);
}

TEST_F(StarsBarTest, AStarEnabledAgainShowsItsDefaultState) {
  Tap(bar->m_stars[3]->gameObject());
  ASSERT_EQ(Row(), "xxxx.");
  for (StarItem* star : bar->m_stars) star->gameObject().SetActive(false);
  for (StarItem* star : bar->m_stars) star->gameObject().SetActive(true);
  EXPECT_EQ(Row(), ".x...");
  Tap(bar->m_stars[1]->gameObject());
  EXPECT_EQ(rated, 2) << "each star is heard once, however often it was enabled";
}

}  // namespace
}  // namespace pb
