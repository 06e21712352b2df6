// The pencil in progress on the pencil-progress final window: how its percent counts up at a classic win,
// from what the stored percent was before the win to what it is after, and which pictures it shows.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "collection/pencil_service.h"
#include "pencil/pencil_sprites.h"
#include "platform/container.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/render/graphics_context.h"
#include "platform/render/image.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/support/core_services.h"
#include "tests/support/temp_folder.h"
#include "ui/pencil_progress_window.h"
#include "ui/progress_item_ui_controller.h"

namespace pb {
namespace {

// Drives a PencilProgressWindow through level starts and wins without playing a level: the fixture
// registers the services in a container, builds the window from parts made by hand and steps the
// engine by a fixed time per frame. A test calls StartLevel(), which settles the percent a win
// counts from, then Win(), then Record(), and compares the recorded text and fill by frame index.
// Derived fixtures pass other pencils or add picture files on disk. The last test stands apart and
// checks a ProgressItemUIController on a bare engine.
constexpr int kHoldFrames = 72;  // 1.2 s
// A quarter of a pencil is 25 points, counted 0.75 a frame: 33 steps make 24.75, still short, and
// the 34th makes 25.5 and ends the count.
constexpr int kRiseFrames = 34;

PencilData Pencil(std::string id, int openLevel) {
  PencilData pencil;
  pencil.ID = std::move(id);
  pencil.OpenLevel = openLevel;
  return pencil;
}

// Earned at levels 0 (owned from the start), 4 and 8: levels 1 to 4 fill the second pencil by a quarter
// each, levels 5 to 8 the third.
std::vector<PencilData> ThreePencils() {
  // OpenLevel is the level whose win completes the pencil, and the one before it sets where its
  // filling begins: "third" runs from 4 to 8, so a win at level 5 gives 1 of 4, or 25 percent.
  return {Pencil("first", 0), Pencil("second", 4), Pencil("third", 8)};
}

// The progress window on the real pencil service, with the classic level service's events raised as the
// service raises them: the level start, then the three events of a win.
class PencilProgressWindowTest : public ::testing::Test {
 protected:
  explicit PencilProgressWindowTest(std::vector<PencilData> pencils = ThreePencils(),
                                    std::filesystem::path picturesFolder = {}, bool withTextures = false) {
    testing::RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs});
    // The factory keeps its own copy of the pencils, so it does not depend on the constructor's
    // parameter still being there when it runs.
    container.Register<PencilService>([pencils](Container& c) {
      return std::make_unique<PencilService>(PencilConfigs{pencils}, c.Resolve<ClassicLevelService>(),
                                             c.Resolve<PreferencesStore>());
    });
    container.Register<PencilSprites>([picturesFolder, withTextures](Container&) {
      return std::make_unique<PencilSprites>(picturesFolder, withTextures);
    });
    container.Build();
    // The parts are made and wired inside the callback, and Init() is called only after
    // Instantiate() has returned, when the window has all three of them.
    container.Instantiate(engine.activeScene(), nullptr, "PencilProgress", [this](GameObject& object) {
      object.AddComponent<RectTransform>();
      object.AddComponent<CanvasGroup>();
      back = &object.CreateChild("Back").AddComponent<UIImageElement>();
      front = &object.CreateChild("Front").AddComponent<UIImageElement>();
      front->fillMethod = ImageFill::horizontal;
      text = &object.CreateChild("Percent").AddComponent<TextLabel>();
      // Each part gets a rectangle of its own; the picture tests read the size the window gave it
      // from there.
      for (GameObject* part : {&back->gameObject(), &front->gameObject(), &text->gameObject()})
        part->AddComponent<RectTransform>();
      window = &object.AddComponent<PencilProgressWindow>();
      window->backPencil = back;
      window->frontPencil = front;
      window->textProgress = text;
    });
    window->Init();
    // Subscribed after Init() and before any level starts, so `completed` counts each completion a
    // test causes.
    completions = window->OnPencilCompleted.Subscribe([this] { ++completed; });
  }

  ClassicLevelService& Classic() { return container.Resolve<ClassicLevelService>(); }
  PencilService& Pencils() { return container.Resolve<PencilService>(); }
  // The step is fixed and not taken from a clock, so a number of frames is an exact time: 72
  // frames are 1.2 s on any machine.
  void Frame() { engine.Step(FrameTime::kFrameStep); }

  // The number is set before the event is raised, so whoever handles the start already reads the
  // new level. The percent stored then is that of the win before: starting level 3 gives 50, two
  // levels of four.
  void StartLevel(int showNumber) {
    Classic().SetLevelShowNumber(showNumber);
    Classic().OnLevelStarted.Raise();
  }
  // No frame runs between the events or after them, so Now() straight after Win() shows what the
  // handlers did by themselves, before any counting.
  void Win() {
    Classic().PreLevelWon.Raise();
    Classic().OnLevelWon.Raise();
    Classic().PostLevelWon.Raise();
  }

  // A copy of the values, so that later frames do not change what was recorded.
  struct Shown {
    std::string text;
    float fill;
  };
  Shown Now() const { return {text->text(), front->fillAmount}; }
  // What the window shows in each of the next `frames` frames.
  std::vector<Shown> Record(int frames) {
    std::vector<Shown> shown;
    for (int i = 0; i < frames; ++i) {
      Frame();
      // Taken after the step, so index i holds the state after i + 1 frames: shown[71] is what the
      // 72nd frame left.
      shown.push_back(Now());
    }
    return shown;
  }

  Engine engine;
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  Container container;
  PencilProgressWindow* window = nullptr;
  UIImageElement* back = nullptr;
  UIImageElement* front = nullptr;
  TextLabel* text = nullptr;
  int completed = 0;
  // Declared last and so destroyed first: the subscription ends while the window, the container
  // and the counter its handler uses still exist.
  Subscription completions;
};

std::string Percent(int value) { return std::to_string(value) + "%"; }

// One win: `from` is the percent stored at the level's start, `to` the percent after the win, and
// `completes` tells whether that win fills the pencil and must be reported once.
struct RiseCase {
  const char* name;
  int level;  // the shown level number won
  int from;
  int to;
  bool completes;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RiseCase; without it a failure would print the case as raw bytes.
void PrintTo(const RiseCase& c, std::ostream* out) { *out << c.name; }

class PercentRiseTest : public PencilProgressWindowTest, public ::testing::WithParamInterface<RiseCase> {};

// Splits one recording of 136 frames into three parts: indices 0 to 70 hold the start value, 71 to
// 104 are the 34 steps of the count, and the last 31 show that nothing moves afterwards.
TEST_P(PercentRiseTest, HoldsTheStartForAMomentThenCountsToTheWinsPercent) {
  const RiseCase& c = GetParam();
  StartLevel(c.level);
  // Checked before the win, since every later expectation is measured from this start value.
  ASSERT_EQ(Pencils().PencilInProgressPercents(), c.from) << "the level start stores the last win's percent";
  Win();
  EXPECT_EQ(Now().text, Percent(c.from)) << "the start value shows at once";
  EXPECT_FLOAT_EQ(Now().fill, static_cast<float>(c.from) / 100);

  const std::vector<Shown> shown = Record(kHoldFrames + kRiseFrames + 30);
  // Stops one short of kHoldFrames because the 72nd frame, index 71, already shows the first step.
  for (int frame = 0; frame < kHoldFrames - 1; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(shown[frame].text, Percent(c.from));
    EXPECT_FLOAT_EQ(shown[frame].fill, static_cast<float>(c.from) / 100);
  }
  // Every frame of the count fills a little more, and the 34th reaches the target.
  const int firstStep = kHoldFrames - 1;
  // Compares neighbouring steps, from the pair 71 and 72 up to 103 and 104. The fill must grow
  // even in frames where the rounded text stays the same, so it follows the unrounded count. The
  // second check makes sure the target is not reached before the 34th step.
  for (int step = 1; step < kRiseFrames; ++step) {
    SCOPED_TRACE(step);
    EXPECT_GT(shown[firstStep + step].fill, shown[firstStep + step - 1].fill);
    EXPECT_LT(shown[firstStep + step - 1].fill, static_cast<float>(c.to) / 100);
  }
  const Shown& reached = shown[firstStep + kRiseFrames - 1];
  EXPECT_EQ(reached.text, Percent(c.to));
  // The last step goes past the target by half a point. From 75 it would give 100.5, which must be
  // cut to exactly 1; from 0 it may leave 0.255 in place of 0.25, which the tolerance of 0.02
  // allows, while the text must show the exact target.
  if (c.completes)
    EXPECT_EQ(reached.fill, 1.0f) << "a full pencil is exactly full, even after the last step overshot";
  else
    EXPECT_NEAR(reached.fill, static_cast<float>(c.to) / 100, 0.02f);
  EXPECT_EQ(shown.back().text, Percent(c.to));
  EXPECT_EQ(shown.back().fill, reached.fill) << "the fill stays where the count left it";
  EXPECT_EQ(window->CurrentProgressPercents(), c.to);
  EXPECT_EQ(completed, c.completes ? 1 : 0);
}

// Every case rises by 25 points, which is why one kRiseFrames serves them all; a pencil with
// another number of levels would need its own count of frames.
INSTANTIATE_TEST_SUITE_P(Wins, PercentRiseTest,
                         ::testing::Values(RiseCase{"FirstQuarter", 1, 0, 25, false},
                                           RiseCase{"ThirdQuarter", 3, 50, 75, false},
                                           RiseCase{"LastQuarterCompletes", 4, 75, 100, true},
                                           // The first win after a full pencil counts the next one from 0.
                                           RiseCase{"NextPencilStartsAtZero", 5, 0, 25, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The sixth step tells the rounding apart: 4.5 gives 4 to even but would give 5 if halves went up,
// while 1.5 gives 2 either way.
TEST_F(PencilProgressWindowTest, TheCountRoundsItsHalvesToEven) {
  StartLevel(1);
  Win();
  const std::vector<Shown> shown = Record(kHoldFrames + 6);
  // Steps of 0.75: 0.75, 1.5, 2.25, 3, 3.75, 4.5.
  std::vector<std::string> texts;
  // Six frames beginning with index 71, the first step, up to index 76; the recording of 78 frames
  // covers them.
  for (int frame = kHoldFrames - 1; frame < kHoldFrames + 5; ++frame) texts.push_back(shown[frame].text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1%", "2%", "2%", "3%", "4%", "4%"}));
}

// The window is hidden after the level start and shown again only when the win's events are over.
// Had the win been heard, or been caught up on later, the percent would be 75 and not 50.
TEST_F(PencilProgressWindowTest, AWinInAHiddenWindowStartsNoCount) {
  StartLevel(3);
  window->gameObject().SetActive(false);
  Win();
  window->gameObject().SetActive(true);
  Record(kHoldFrames + kRiseFrames + 10);
  EXPECT_EQ(window->CurrentProgressPercents(), 50) << "only the start value before the win was taken";
  EXPECT_EQ(completed, 0);
}

// Guards against a second count that goes on from where the first one ended: after reaching 50 the
// window must go back to 25 before it rises again.
TEST_F(PencilProgressWindowTest, ARestartedWinCountsFromThePercentBeforeItAgain) {
  StartLevel(2);
  Win();
  Record(kHoldFrames + kRiseFrames);
  ASSERT_EQ(Now().text, "50%");
  // The same level once more: its start stores the last win's percent, 25, again.
  StartLevel(2);
  Win();
  EXPECT_EQ(Now().text, "25%");
  Record(kHoldFrames + kRiseFrames);
  EXPECT_EQ(Now().text, "50%");
}

// Gives a win whose percent before and after are equal: 1 of 400 levels is 0.25 percent, which
// rounds to 0.
class UnchangedPercentTest : public PencilProgressWindowTest {
 protected:
  // One level out of four hundred rounds to no percent at all.
  UnchangedPercentTest() : PencilProgressWindowTest({Pencil("first", 0), Pencil("far", 400)}) {}
};

// The recording runs ten frames past the hold, so a count wrongly started from 0 to 0 would show
// up as a fill above zero.
TEST_F(UnchangedPercentTest, AWinThatEarnsNothingJustShowsThePercentAfterTheHold) {
  StartLevel(1);
  Win();
  const std::vector<Shown> shown = Record(kHoldFrames + 10);
  for (const Shown& frame : shown) {
    EXPECT_EQ(frame.text, "0%");
    EXPECT_EQ(frame.fill, 0.0f);
  }
  EXPECT_EQ(completed, 0);
}

// Made before the window's services, which read the pictures from it.
struct PicturesFolder {
  testing::TempFolder folder{"pb-pencil-pictures"};
};

// Pictures of a size of their own for each pencil, so that what the window shows tells which pencil it is.
class PencilPicturesTest : public PicturesFolder, public PencilProgressWindowTest {
 protected:
  // PicturesFolder has to stay the first base: bases are constructed in the order they are listed,
  // and folder.Path() is read here to construct the second one. The folder is also removed only
  // after the window and its services are gone.
  PencilPicturesTest() : PencilProgressWindowTest(PicturedPencils(), folder.Path(), true) {}

  // Static because it runs while the base class is still being constructed, when no member of this
  // fixture exists yet.
  static std::vector<PencilData> PicturedPencils() {
    std::vector<PencilData> pencils = ThreePencils();
    for (PencilData& pencil : pencils) {
      // These names must match the files SetUp() writes. The first pencil gets names too but no
      // files, as it is owned from the start and no test here has it in progress.
      pencil.BackInProgress.image = pencil.ID + "_back.png";
      pencil.FrontInProgress.image = pencil.ID + "_front.png";
    }
    return pencils;
  }

  // Runs after the constructor has set up the window, so the files appear only now and the tests
  // count on the pictures being read later, once a level is played. A failed assertion here keeps
  // the test body from running.
  void SetUp() override {
    std::string error;
    context = GraphicsContext::Create({.width = 64, .height = 64, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    const std::pair<const char*, PixelSize> sizes[] = {{"second", {40, 8}}, {"third", {60, 12}}};
    for (const auto& [id, size] : sizes) {
      // The front picture is one pixel taller: back and front are told apart by their heights.
      ASSERT_TRUE(
          files::WriteFileAtomic(folder / (std::string(id) + "_back.png"),
                                 EncodePng(Image::Blank(size.width, size.height, ImageFormat::rgba32))));
      ASSERT_TRUE(
          files::WriteFileAtomic(folder / (std::string(id) + "_front.png"),
                                 EncodePng(Image::Blank(size.width, size.height + 1, ImageFormat::rgba32))));
    }
  }

  static Vec2 SizeOf(const UIImageElement& image) { return image.rectTransform().sizeDelta; }

  std::unique_ptr<GraphicsContext> context;
};

TEST_F(PencilPicturesTest, AWinShowsThePencilInProgressAtItsPicturesOwnSize) {
  StartLevel(2);
  Win();
  // Assertions and not expectations, because the next lines dereference both textures.
  ASSERT_NE(back->texture, nullptr);
  ASSERT_NE(front->texture, nullptr);
  EXPECT_EQ(back->texture->size(), (PixelSize{40, 8}));
  EXPECT_EQ(front->texture->size(), (PixelSize{40, 9}));
  EXPECT_EQ(SizeOf(*back), (Vec2{40, 8}));
  EXPECT_EQ(SizeOf(*front), (Vec2{40, 9}));

  // From level 5 on the third pencil fills up.
  StartLevel(5);
  // The second win must replace the pictures of the first, sizes included: the back goes from 40 ×
  // 8 to 60 × 12.
  Win();
  EXPECT_EQ(SizeOf(*back), (Vec2{60, 12}));
  EXPECT_EQ(SizeOf(*front), (Vec2{60, 13}));
}

TEST(ProgressItemUIControllerTest, ShowsEitherTheBarOrTheFinalPictureInItsColour) {
  Engine engine;
  GameObject& object = engine.activeScene().CreateObject("ProgressItem");
  object.AddComponent<CanvasGroup>();
  GameObject& bar = object.CreateChild("Progress");
  GameObject& finalPicture = object.CreateChild("Final");
  // A start position with two different non-zero values, so the last check can tell that x was
  // replaced and y was kept.
  finalPicture.AddComponent<RectTransform>().anchoredPosition = {5, 7};
  auto& item = object.AddComponent<ProgressItemUIController>();
  item.progressObject = &bar;
  item.fillImage = &bar.AddComponent<UIImageElement>();
  item.finalObject = &finalPicture;
  item.finalImage = &finalPicture.AddComponent<UIImageElement>();

  item.SetState(false);
  EXPECT_FALSE(bar.activeSelf());
  EXPECT_TRUE(finalPicture.activeSelf());
  item.SetState(true);
  EXPECT_TRUE(bar.activeSelf());
  EXPECT_FALSE(finalPicture.activeSelf());

  const Color green{0.2f, 0.8f, 0.3f, 1};
  item.SetCurrentColor(green);
  item.SetProgress(0.4f);
  EXPECT_EQ(item.CurrentColor(), green);
  // Both pictures take the colour although only the bar is active at this point, so a later switch
  // of state needs no new colouring.
  EXPECT_EQ(item.fillImage->color, green);
  EXPECT_EQ(item.finalImage->color, green);
  EXPECT_FLOAT_EQ(item.fillImage->fillAmount, 0.4f);

  item.ResetTransform(-30, {90, 40});
  EXPECT_EQ(finalPicture.GetComponent<RectTransform>()->anchoredPosition, (Vec2{-30, 7})) << "only x moves";
  EXPECT_EQ(finalPicture.GetComponent<RectTransform>()->sizeDelta, (Vec2{90, 40}));
}

}  // namespace
}  // namespace pb
