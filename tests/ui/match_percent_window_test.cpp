// The match score window: how the score counts up over the fill bar, what a perfect score adds (the
// clip, a full bar, the card's rising likes), that a level's finish stops the count, and the exercise
// picture beside it.
#include "ui/match_percent_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/level_data.h"
#include "content/match_service.h"
#include "levels/classic_level_service.h"
#include "platform/animation/animation.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/support/core_services.h"
#include "tests/ui/level_controls_fixture.h"
#include "tests/ui/ui_item_fixture.h"
#include "ui/fake_user_service.h"
#include "ui/final_card_service.h"
#include "ui/final_card_window.h"

namespace pb {
namespace {

// A picture that was never uploaded: enough to tell which one an image shows.
class TestPicture : public Texture {
 public:
  // Tests tell pictures apart by shared pointer alone, so every instance can have the same size
  // and format.
  TestPicture() : Texture({4, 4}, TextureFormat::rgba8, FilterMode::linear) {}
};

// What the window shows after a frame.
struct Shown {
  std::string text;
  // A fraction from 0 to 1, while the text counts in percent, so tests multiply it by 100 before
  // comparing the two.
  float fill = 0;
};

// The score window as the builder wires it, with a real final card beside it, on the real services.
// Its perfect-score clip moves one property, so the test sees when it plays.
class MatchPercentWindowTest : public ::testing::Test, public testing::UiItemFixture {
 protected:
  // The services are registered and the container built before the window is instantiated. The
  // wiring callback fills `window` and `card`, so both can be initialised only after it has run.
  MatchPercentWindowTest() {
    testing::RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
                                  {.randomSeed = 3, .coloring = false, .settings = false});
    container.Register<MatchService>([](Container& c) {
      return std::make_unique<MatchService>(c.Resolve<ClassicLevelService>(), c.Resolve<Random>());
    });
    container.Register<FinalCardService>([](Container&) { return std::make_unique<FinalCardService>(); });
    container.Register<FakeUserService>([](Container& c) {
      return std::make_unique<FakeUserService>(std::vector<FakeUserData>{}, c.Resolve<ClassicLevelService>());
    });
    container.Build();
    container.Instantiate(engine.activeScene(), nullptr, "Score", [this](GameObject& object) {
      object.AddComponent<RectTransform>();
      object.AddComponent<CanvasGroup>();
      window = &object.AddComponent<MatchPercentWindow>();
      window->percentText = &object.CreateChild("Percent").AddComponent<TextLabel>();
      window->fillImage = &object.CreateChild("Fill").AddComponent<UIImageElement>();
      window->fillImage->fillMethod = ImageFill::horizontal;
      window->fillImage->fillAmount = 0;
      window->exerciseIcon = &object.CreateChild("Exercise").AddComponent<UIImageElement>();
      window->exerciseIcon->texture = authoredIcon;
      auto& animation = object.AddComponent<Animation>();
      // Counts writes to the property, not plays of the clip: one play adds many. Tests therefore
      // compare the count with zero or with an earlier reading, never with a number of plays.
      animation.bindings().Bind("pop", [this](float) { ++popWrites; });
      AnimationClip clip(MatchPercentWindow::kIdealFinClip);
      // The values are ignored by the binding above. What matters is the length, 0.6 seconds or
      // about 36 frames, which a test must wait out before it reads a settled `popWrites`.
      clip.SetCurve("pop", AnimationCurve::Linear({{0, 1}, {0.3f, 1.4f}, {0.6f, 1}}));
      animation.AddClip(clip);
      window->idealFinAnim = &animation;

      GameObject& cardObject = object.CreateChild("Card");
      cardObject.AddComponent<CanvasGroup>();
      card = &cardObject.AddComponent<FinalCardWindow>();
      card->likesNumText = &cardObject.CreateChild("Likes").AddComponent<TextLabel>();
      window->_finalCardWindow = card;
    });
    // What the match final window does when it is wired.
    card->Init();
    window->Init();
  }
  // The destructor body runs before any member is destroyed, so the window and card go while the
  // container and its services still exist.
  ~MatchPercentWindowTest() override { engine.DestroyAllObjects(); }

  ClassicLevelService& Classic() { return container.Resolve<ClassicLevelService>(); }
  MatchService& Match() { return container.Resolve<MatchService>(); }

  Shown Now() const { return {window->percentText->text(), window->fillImage->fillAmount}; }
  // The states of the next `frames` frames.
  std::vector<Shown> Record(int frames) {
    // Entry i is the state after frame i + 1. What a raised event changes at once, before any
    // frame, has to be read with Now().
    std::vector<Shown> shown;
    for (int i = 0; i < frames; ++i) {
      Frame();
      shown.push_back(Now());
    }
    return shown;
  }
  // A new level whose exercise picture is `picture` (none: null).
  void NewLevel(std::shared_ptr<Texture> picture) {
    // Each call adds another level object to the scene; earlier ones stay until the fixture is
    // torn down.
    auto& level = engine.activeScene().CreateObject("level").AddComponent<LevelData>();
    level.LevelExerciseData.ExerciseImage = std::move(picture);
    Classic().OnLevelDataUpdated.Raise(level);
  }

  // Members are destroyed in reverse order, so this and the next three, which are handed to the
  // core services, outlive the container.
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  Container container;
  std::shared_ptr<Texture> authoredIcon = std::make_shared<TestPicture>();
  // Neither pointer owns its component; the scene objects do.
  MatchPercentWindow* window = nullptr;
  FinalCardWindow* card = nullptr;
  int popWrites = 0;
};

constexpr int kWaitFrames = 30;  // half a second
// The count moves one step a frame, so steps serve as frames here. The test of a score of 60
// expects steps of 0.5, which holds for 120 steps.
constexpr int kCountFrames = MatchPercentWindow::kCountUpSteps;

// --- the count-up ---

struct CountCase {
  const char* name;
  int score;
};
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class MatchCountUpTest : public MatchPercentWindowTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MatchCountUpTest, WaitsHalfASecondThenCountsUpAFrameAStepToTheScore) {
  const int score = GetParam().score;
  // The amount the count gains each frame: 60 / 120 = 0.5, or about 0.608 for a score of 73.
  const float step = static_cast<float>(score) / kCountFrames;
  Match().OnMatchPercentUpdated.Raise(score);
  // The 20 extra frames let the record run past the end of the count, so its last entry is the
  // settled state.
  const std::vector<Shown> shown = Record(kWaitFrames + kCountFrames + 20);

  // Ends as the index of the first changed frame, which is also the number of unchanged frames
  // before it.
  std::size_t first = 0;
  while (first < shown.size() && shown[first].text == "0%" && shown[first].fill == 0) ++first;
  ASSERT_LT(first, shown.size()) << "the count never started";
  EXPECT_NEAR(static_cast<double>(first), kWaitFrames, 1) << "frames before the first step";
  // The count: a fuller bar every frame, the text its value rounded up; then the fill stands still.
  std::size_t last = first;
  // Stops at the first pair of neighbouring frames with equal fill, leaving `last` on the final
  // frame that moved the bar.
  for (; last + 1 < shown.size() && shown[last + 1].fill != shown[last].fill; ++last) {
    SCOPED_TRACE(last);
    EXPECT_GT(shown[last + 1].fill, shown[last].fill);
    const float current = shown[last].fill * 100;
    // std::stof stops at the percent sign, so "42%" reads as 42.
    const float number = std::stof(shown[last].text);
    // Together the two bounds describe rounding up: a value of 0.608 must show 1, which is at
    // least 0.608 and below 1.608. The small slack absorbs float error when the value is nearly
    // whole.
    EXPECT_GE(number, current - 1e-3f);
    EXPECT_LT(number, current + 1);
  }
  EXPECT_NEAR(static_cast<double>(last - first + 1), kCountFrames, 1) << "one step a frame";

  EXPECT_EQ(shown.back().text, std::to_string(score) + "%");
  if (score == 100) {
    EXPECT_EQ(shown.back().fill, 1) << "a perfect score fills the bar";
  } else {
    EXPECT_LT(shown.back().fill * 100, static_cast<float>(score)) << "the bar keeps the last value below";
    // For 60 the bar rests at 59.5, and the bound is 60 - 0.5 - 0.001 = 59.499. Without the slack,
    // a bar exactly one step below would fail.
    EXPECT_GT(shown.back().fill * 100, static_cast<float>(score) - step - 1e-3f);
  }
  EXPECT_EQ(popWrites > 0, score == 100) << "only a perfect score plays the clip";
}

INSTANTIATE_TEST_SUITE_P(Scores, MatchCountUpTest,
                         ::testing::Values(CountCase{"Lowest", 40}, CountCase{"Sixty", 60},
                                           CountCase{"Uneven", 73}, CountCase{"JustBelowPerfect", 99},
                                           CountCase{"Perfect", 100}),
                         testing::CaseName<CountCase>);

TEST_F(MatchPercentWindowTest, ASixtyCountsInHalvesAndEndsAtSixtyWithTheBarJustBelow) {
  Match().OnMatchPercentUpdated.Raise(60);
  std::vector<Shown> steps;
  // Keeps one entry per distinct fill, dropping the wait and the still frames at the end, so index
  // i is step i + 1.
  for (const Shown& frame : Record(kWaitFrames + kCountFrames + 10))
    if (frame.fill > 0 && (steps.empty() || steps.back().fill != frame.fill)) steps.push_back(frame);
  // Steps run from 0.5 to 59.5; the 120th would reach 60 and does not move the bar. The assertion
  // also keeps the loop below from passing on an empty list.
  ASSERT_EQ(steps.size(), 119u) << "the steps below 60";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const float current = 0.5f * static_cast<float>(i + 1);
    SCOPED_TRACE(current);
    EXPECT_FLOAT_EQ(steps[i].fill, current / 100);
    // Two steps share each number: 0.5 and 1.0 both show 1%. The last, 59.5, already shows 60%.
    EXPECT_EQ(steps[i].text, std::to_string(static_cast<int>(std::ceil(current))) + "%");
  }
  EXPECT_EQ(Now().text, "60%");
  EXPECT_FLOAT_EQ(Now().fill, 0.595f);
}

TEST_F(MatchPercentWindowTest, APerfectScoreStartsTheCardsRisingLikes) {
  Match().OnMatchPercentUpdated.Raise(100);
  // Read before any frame runs, so this is the card's result before the rise.
  const int likes = card->Likes();
  ASSERT_GT(likes, 0) << "the card took its result from the score";
  // Stops five frames short of the expected end; the next call crosses it and allows three more
  // seconds for the rise to finish.
  Frames(kWaitFrames + kCountFrames - 5);
  EXPECT_EQ(card->likesNumText->text(), std::to_string(likes)) << "no rise before the count ends";
  Frames(10 + 3 * 60);
  const std::string risen = card->likesNumText->text();
  // The rise may triple, quadruple or quintuple the likes, and the test does not pin which: 20
  // likes may end at 60, 80 or 100.
  EXPECT_TRUE(risen == std::to_string(3 * likes) || risen == std::to_string(4 * likes) ||
              risen == std::to_string(5 * likes))
      << risen << " from " << likes;
  EXPECT_EQ(card->Likes(), likes) << "the card keeps the likes before the rise";
}

TEST_F(MatchPercentWindowTest, AScoreBelowPerfectLeavesTheLikesAlone) {
  Match().OnMatchPercentUpdated.Raise(99);
  Frames(kWaitFrames + kCountFrames + 3 * 60);
  EXPECT_EQ(card->likesNumText->text(), std::to_string(card->Likes()));
}

TEST_F(MatchPercentWindowTest, ALevelsFinishStopsTheCountWhereItIs) {
  Match().OnMatchPercentUpdated.Raise(100);
  // About 40 steps into the count, so near a third of the way to 100.
  Frames(kWaitFrames + 40);
  const Shown stopped = Now();
  // Without this, a count that never started would pass the comparisons below.
  ASSERT_NE(stopped.text, "0%");
  Classic().OnLevelFinished.Raise();
  // Far more than the 80 or so steps left, so a count still running would reach 100 and play the
  // clip.
  Frames(kCountFrames + 3 * 60);
  EXPECT_EQ(Now().text, stopped.text);
  EXPECT_EQ(Now().fill, stopped.fill);
  EXPECT_EQ(popWrites, 0);
  EXPECT_EQ(card->likesNumText->text(), std::to_string(card->Likes()));
}

TEST_F(MatchPercentWindowTest, AFinishDuringTheWaitMeansNoCountAtAll) {
  Match().OnMatchPercentUpdated.Raise(80);
  // Halfway through the wait, before the first step.
  Frames(kWaitFrames / 2);
  Classic().OnLevelFinished.Raise();
  Frames(kWaitFrames + kCountFrames);
  EXPECT_EQ(Now().text, "0%");
  EXPECT_EQ(Now().fill, 0);
}

TEST_F(MatchPercentWindowTest, TheNextScoreCountsFromZeroAgain) {
  Match().OnMatchPercentUpdated.Raise(100);
  // The extra second lets the clip play out, so none of its writes land after `pops` is read.
  Frames(kWaitFrames + kCountFrames + 60);
  ASSERT_EQ(Now().text, "100%");
  const int pops = popWrites;

  Match().OnMatchPercentUpdated.Raise(60);
  EXPECT_EQ(Now().text, "0%") << "the last score goes at once";
  EXPECT_EQ(Now().fill, 0);
  Frames(kWaitFrames + kCountFrames + 10);
  EXPECT_EQ(Now().text, "60%");
  EXPECT_FLOAT_EQ(Now().fill, 0.595f);
  EXPECT_EQ(popWrites, pops);
}

TEST_F(MatchPercentWindowTest, AScoreDuringACountStartsItAfresh) {
  Match().OnMatchPercentUpdated.Raise(100);
  // About 60 steps in, the first count stands near 50. Left running, it would reach 100 within the
  // frames that follow and play the clip.
  Frames(kWaitFrames + 60);
  Match().OnMatchPercentUpdated.Raise(50);
  Frames(kWaitFrames + kCountFrames + 60);
  EXPECT_EQ(Now().text, "50%") << "one count at a time";
  EXPECT_LT(Now().fill, 0.5f);
  EXPECT_EQ(popWrites, 0);
}

// --- the exercise picture ---

TEST_F(MatchPercentWindowTest, TheExerciseIconShowsTheLevelsPictureAndKeepsItsOwnWithoutOne) {
  UIImageElement& icon = *window->exerciseIcon;
  NewLevel(nullptr);
  EXPECT_EQ(icon.texture, authoredIcon) << "a level without a picture keeps the authored one";
  const auto house = std::make_shared<TestPicture>();
  NewLevel(house);
  EXPECT_EQ(icon.texture, house);
  // After a real picture, a level without one must not bring the authored picture back.
  NewLevel(nullptr);
  EXPECT_EQ(icon.texture, house) << "and then keeps what it shows";
  const auto boat = std::make_shared<TestPicture>();
  NewLevel(boat);
  EXPECT_EQ(icon.texture, boat);
}

}  // namespace
}  // namespace pb
