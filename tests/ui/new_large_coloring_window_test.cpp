// The announcement of a newly opened large picture: which pictures the remote configuration's
// presentation mode lets it show over a player's life, and what its start-colouring and skip buttons do.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/pointer_events.h"
#include "tests/ui/large_mode_fixture.h"
#include "ui/button_controller.h"

namespace pb {
namespace {

using testing::LargeModeFixture;

struct PresentationCase {
  const char* name;
  int mode;                     // gameplay_largeLevelsPresentationMode
  bool presentedInEarlierLife;  // "WasFirstLevelPresented" already stored
  bool firstShown;              // the picture that opens at classic level 2
  bool secondShown;             // the one that opens at classic level 3
};

std::ostream& operator<<(std::ostream& out, const PresentationCase& c) { return out << c.name; }

std::string CaseName(const ::testing::TestParamInfo<PresentationCase>& param) { return param.param.name; }

class PresentationModeTest : public ::testing::TestWithParam<PresentationCase> {};

// Plays classic levels 1 to 3; each new picture is dismissed with the skip button when it shows.
TEST_P(PresentationModeTest, ShowsTheNewPicturesTheModeAllowsAndTheServiceMarksEveryOnePresented) {
  const PresentationCase& c = GetParam();
  LargeModeFixture::StoredInts stored;
  if (c.presentedInEarlierLife) stored.emplace_back("WasFirstLevelPresented", 1);
  LargeModeFixture game(c.mode, stored);

  game.StartClassicLevel();  // no picture opens at level 1
  game.Frames(30);
  EXPECT_FALSE(LargeModeFixture::Shown(*game.newPicture));

  const auto nextLevelShows = [&game](const char* id) {
    game.NextClassicLevel();
    game.Frames(30);
    const bool shown = LargeModeFixture::Shown(*game.newPicture);
    if (shown) {
      EXPECT_EQ(game.newPicture->AnnouncedLevel()->ID, id);
      game.Tap(game.newPicture->skip->gameObject());
      game.Frames(20);
      EXPECT_TRUE(LargeModeFixture::Hidden(*game.newPicture)) << "skip hides the window";
    }
    return shown;
  };
  EXPECT_EQ(nextLevelShows(LargeModeFixture::kFirstPicture), c.firstShown);
  EXPECT_EQ(nextLevelShows(LargeModeFixture::kSecondPicture), c.secondShown);

  EXPECT_TRUE(game.Picture(0).IsLevelPresented());
  EXPECT_TRUE(game.Picture(1).IsLevelPresented());
  // Nothing but starting a picture marks it seen.
  EXPECT_TRUE(game.Picture(0).IsItemNew());
  EXPECT_TRUE(game.Picture(1).IsItemNew());
  const bool disabled = c.mode == 0;
  EXPECT_EQ(game.newPicture->gameObject().activeSelf(), !disabled);
  EXPECT_EQ(game.preferences.GetInt("WasFirstLevelPresented", 0),
            c.presentedInEarlierLife || !disabled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PresentationModeTest,
    ::testing::Values(PresentationCase{"NoneNeverShows", 0, false, false, false},
                      PresentationCase{"OnlyFirstShowsTheFirstOfALife", 1, false, true, false},
                      PresentationCase{"OnlyFirstAfterAnEarlierLifeShowsNone", 1, true, false, false},
                      PresentationCase{"EveryNewLevelShowsEach", 2, false, true, true},
                      PresentationCase{"EveryNewLevelAfterAnEarlierLifeShowsEach", 2, true, true, true}),
    CaseName);

class NewPictureWindowTest : public ::testing::Test {
 protected:
  // Classic level 2 has started and its new picture is announced.
  void SetUp() override {
    game.StartClassicLevel();
    game.NextClassicLevel();
    game.FramesUntil([this] { return LargeModeFixture::Shown(*game.newPicture); });
    ASSERT_TRUE(LargeModeFixture::Shown(*game.newPicture));
    ASSERT_FALSE(Loading());
  }

  bool Loading() const { return game.newPicture->assetLoadingState->activeSelf(); }
  GameObject& Start() const { return game.newPicture->startColoring->gameObject(); }

  LargeModeFixture game{2};
};

TEST_F(NewPictureWindowTest, StartColoringSwitchesToTheLargeModeAndHidesTheWindowOnceThePictureHasLoaded) {
  LargeLevelData& picture = game.Picture(0);
  ASSERT_TRUE(picture.IsItemNew());
  std::vector<LevelMode> modes;
  const Subscription watch =
      game.State().OnLevelModeChanged.Subscribe([&modes](LevelMode m) { modes.push_back(m); });

  game.Tap(Start());
  EXPECT_EQ(modes, std::vector<LevelMode>{LevelMode::large});
  EXPECT_EQ(game.Main().CurrentLevelService, &game.Large());
  EXPECT_EQ(game.Classic().LevelData(), nullptr) << "the classic level is finished by the switch";
  EXPECT_FALSE(picture.IsItemNew()) << "the picture counts as seen";
  EXPECT_EQ(game.preferences.GetInt(std::string(LargeModeFixture::kFirstPicture) + "LargeLevelJustOpened"),
            1);
  // Until the picture has loaded (its asset completes in a later frame) the window stays, loading.
  ASSERT_EQ(game.Large().LevelData(), nullptr);
  EXPECT_TRUE(Loading());
  EXPECT_TRUE(LargeModeFixture::Shown(*game.newPicture));

  game.FramesUntil([this] { return game.Large().LevelData() != nullptr; });
  ASSERT_NE(game.Large().CurrentLargeLevelData(), nullptr);
  EXPECT_EQ(game.Large().CurrentLargeLevelData()->ID, LargeModeFixture::kFirstPicture);
  EXPECT_FALSE(Loading());
  // The hide begins at once, whatever the window was doing.
  game.Frames(12);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.newPicture));
  EXPECT_EQ(modes.size(), 1u);
}

TEST_F(NewPictureWindowTest, ASecondTapWhileThePictureLoadsDoesNotSwitchOrLoadAgain) {
  int modeChanges = 0;
  int preloads = 0;
  const Subscription modes =
      game.State().OnLevelModeChanged.Subscribe([&modeChanges](LevelMode) { ++modeChanges; });
  const Subscription loads = game.Large().OnLevelPreloaded.Subscribe([&preloads] { ++preloads; });
  // Two taps in the same frame: the picture has not loaded between them.
  const Rect rect = Start().GetComponent<RectTransform>()->ScreenRect();
  const Vec2 window{rect.center().x, static_cast<float>(LargeModeFixture::kScreen.height) - rect.center().y};
  for (int tap = 0; tap < 2; ++tap) {
    game.engine.pointer().Push({PointerEvent::Kind::down, window});
    game.engine.pointer().Push({PointerEvent::Kind::up, window});
  }
  game.Frames(30);
  EXPECT_EQ(modeChanges, 1);
  EXPECT_EQ(preloads, 1);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.newPicture));
}

TEST_F(NewPictureWindowTest, SkipHidesTheWindowAndLeavesThePictureNewAndTheModeClassic) {
  int modeChanges = 0;
  const Subscription modes =
      game.State().OnLevelModeChanged.Subscribe([&modeChanges](LevelMode) { ++modeChanges; });
  game.Tap(game.newPicture->skip->gameObject());
  game.Frames(20);
  EXPECT_TRUE(LargeModeFixture::Hidden(*game.newPicture));
  EXPECT_FALSE(Loading());
  EXPECT_EQ(modeChanges, 0);
  EXPECT_EQ(game.Main().CurrentLevelService, &game.Classic());
  EXPECT_NE(game.Classic().LevelData(), nullptr);
  EXPECT_TRUE(game.Picture(0).IsItemNew());
}

// The window is modal: its dim takes every touch off the classic level beneath, and its two buttons lie
// on the screen, the big one above the small one.
TEST_F(NewPictureWindowTest, TheDimTakesEveryTouchAndBothButtonsLieOnTheScreen) {
  const auto* pointer = game.root->GetComponent<PointerEventSystem>();
  const auto width = static_cast<float>(LargeModeFixture::kScreen.width);
  const auto height = static_cast<float>(LargeModeFixture::kScreen.height);
  for (const Vec2 point : {Vec2{2, 2}, Vec2{width - 2, 2}, Vec2{width / 2, height / 2}, Vec2{2, height - 2}})
    EXPECT_NE(pointer->RaycastTop(point), nullptr) << point.x << ", " << point.y;

  const Rect start = Start().GetComponent<RectTransform>()->ScreenRect();
  const Rect skip = game.newPicture->skip->gameObject().GetComponent<RectTransform>()->ScreenRect();
  for (const Rect& rect : {start, skip}) {
    EXPECT_GE(rect.xMin(), 0);
    EXPECT_LE(rect.xMax(), width);
    EXPECT_GE(rect.yMin(), 0);
    EXPECT_LE(rect.yMax(), height);
  }
  EXPECT_GT(start.width * start.height, skip.width * skip.height);
  EXPECT_GE(start.yMin(), skip.yMax()) << "the start button above the skip button";
}

}  // namespace
}  // namespace pb
