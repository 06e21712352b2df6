/*
 * Drives the large-pictures gallery through the real services: how items look, when new-picture
 * marks are used up, where the list scrolls, and what a tap on a free, completed, locked or
 * rewarded picture leads to. Tests set stored preferences, pictures and the advertisement's
 * outcome through the fixture's settings, then show the gallery or start a level, tap, and run
 * frames until the result appears. The start guard in LargeLevelItemUI and the delay counter in
 * NewStateComponent are class-wide, so they outlive a single scene; the fixture resets the guard,
 * while the delay test measures from the counter's current value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "levels/large_level_data.h"
#include "platform/animation/animation.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"
#include "tests/ui/large_gallery_fixture.h"
#include "ui/large_completed_image_window.h"
#include "ui/new_state_component.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LargeGalleryFixture;
using testing::TestPicture;

constexpr const char* kPlacement = "ad_rewarded_largeLevelInGallery";

// Which of an item's looks are on.
struct Looks {
  // All looks default to off, so a case names just those it expects on, and the comparison also
  // fails when an unnamed look is on.
  bool locked = false, reward = false, free = false, completed = false, isNew = false;
  friend bool operator==(const Looks&, const Looks&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Looks& l) {
    return out << "{locked " << l.locked << ", reward " << l.reward << ", free " << l.free << ", completed "
               << l.completed << ", new " << l.isNew << "}";
  }
};

// Reads each state object's own active flag, which does not depend on whether its parents are
// active. The initialisers must keep the order in which Looks declares its fields.
Looks LooksOf(const LargeLevelItemUI& item) {
  return {.locked = item.lockState->activeSelf(),
          .reward = item.openedRewardState->activeSelf(),
          .free = item.openedNotRewardState->activeSelf(),
          .completed = item.completedState->activeSelf(),
          .isNew = item.newState->activeSelf()};
}

// --- The look of one item, from its record, its stored flags and the classic level shown ---

struct LookCase {
  const char* name;
  TestPicture picture;
  LargeGalleryFixture::StoredInts stored;  // the picture's keys, as earlier runs left them
  int levelShowNumber;
  Looks looks;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookCase; failures then print the case's name instead of its raw bytes.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class ItemLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(ItemLookTest, ShowsTheLookOfItsRecordAtTheShownLevel) {
  const LookCase& c = GetParam();
  LargeGalleryFixture scene({.pictures = {c.picture}, .stored = c.stored});
  // The items already exist at this point, built with the level number the services started with.
  // Changing the number before the gallery shows makes the look under test the one that showing
  // produces.
  scene.Classic().SetLevelShowNumber(c.levelShowNumber);
  scene.ShowGallery();

  const LargeLevelItemUI& item = scene.Item(0);
  EXPECT_EQ(LooksOf(item), c.looks);
  EXPECT_FALSE(item.assetLoadingState->activeSelf());
  EXPECT_EQ(item.canvasGroup().blocksRaycasts, !c.looks.locked) << "a locked item lets taps through";
  // A completed picture is not expected to ask for an advertisement, and one already unlocked has
  // the free look, so both give false here.
  EXPECT_EQ(item.IsForReward(), c.looks.reward && !c.looks.completed);
  EXPECT_EQ(item.IsCompleted(), c.looks.completed);
  if (c.looks.locked) {
    EXPECT_EQ(item.openLevelText->text(), std::to_string(c.picture.openLevel));
  }
}

// An item opens when the shown level reaches its open level: with 12, level 11 is locked and level
// 12 is open. A stored "LargeLevelJustOpened" of 1 means the picture was already seen, so its mark
// is off. Being locked outranks being completed: castle opening at 9 is locked at level 2 despite
// its completed key. Test names come from `name`, so these must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Records, ItemLookTest,
    ::testing::Values(
        LookCase{"LockedBelowItsOpenLevel", {"castle", 12}, {}, 11, {.locked = true}},
        LookCase{"OpenedAtExactlyItsOpenLevel", {"castle", 12}, {}, 12, {.free = true, .isNew = true}},
        LookCase{"OpenLevelOneIsNeverNew", {"meadow", 1}, {}, 1, {.free = true}},
        LookCase{"SeenBeforeIsNotNew", {"castle", 3}, {{"castleLargeLevelJustOpened", 1}}, 7, {.free = true}},
        LookCase{"ForRewardAndNew", {"harbour", 3, true}, {}, 3, {.reward = true, .isNew = true}},
        LookCase{"ForRewardButUnlocked",
                 {"harbour", 3, true},
                 {{"harbourLargeLevelUnlocked", 1}, {"harbourLargeLevelJustOpened", 1}},
                 3,
                 {.free = true}},
        LookCase{"CompletedKeepsItsNewMark",
                 {"castle", 3},
                 {{"castleLargeLevelCompleted", 1}},
                 4,
                 {.completed = true, .isNew = true}},
        LookCase{"CompletedAndSeen",
                 {"castle", 3},
                 {{"castleLargeLevelCompleted", 1}, {"castleLargeLevelJustOpened", 1}},
                 4,
                 {.completed = true}},
        LookCase{"LockedEvenWhenStoredCompleted",
                 {"castle", 9},
                 {{"castleLargeLevelCompleted", 1}},
                 2,
                 {.locked = true}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- New-content marks ---

TEST(LargeGalleryMarksTest, AreConsumedOnlyByShowingTheGallery) {
  // At level 4 castle (3) is open and forest (5) is still locked, which gives one mark to use up
  // and one to keep.
  LargeGalleryFixture scene({.pictures = {{"castle", 3}, {"forest", 5}}, .stored = {{"LevelShow", 4}}});
  const LargeLevelData& castle = *scene.Item(0).LargeLevelData;
  EXPECT_TRUE(scene.Item(0).newState->activeSelf()) << "the creation look shows the mark";
  EXPECT_TRUE(castle.IsItemNew()) << "creating the items does not consume the mark";

  scene.StartClassicLevel();  // the new-content check before the level starts
  EXPECT_TRUE(castle.IsItemNew()) << "the check does not consume the mark";
  EXPECT_TRUE(scene.Ui().IsNewLargeLevelsAvailable());

  scene.ShowGallery();
  EXPECT_TRUE(scene.Item(0).newState->activeSelf()) << "shown once, with its mark";
  // The item still displays its mark while the record is no longer new: the showing takes the look
  // first and uses up the mark afterwards. Swapping those steps would mean the player never sees
  // it.
  EXPECT_FALSE(castle.IsItemNew());
  EXPECT_TRUE(scene.Item(1).LargeLevelData->IsItemNew()) << "a locked picture keeps its mark for later";

  scene.gallery->Hide();
  // The gallery has to be fully hidden first, so that the next call is a second showing and not a
  // continuation of the first.
  scene.FramesUntil([&] { return LargeGalleryFixture::Hidden(*scene.gallery); });
  scene.ShowGallery();
  EXPECT_FALSE(scene.Item(0).newState->activeSelf()) << "the mark is shown on one showing only";
}

// Twelve pictures in six rows; only the one at `newIndex` is new at level 10.
class NewContentCheckTest : public ::testing::Test {
 protected:
  // All twelve pictures open at level 2 and the stored level is 10, so none is locked. Those other
  // than `newIndex` get the seen key.
  static LargeGalleryFixture::Settings TwelvePictures(std::optional<std::size_t> newIndex) {
    LargeGalleryFixture::Settings settings{.pictures = {}, .stored = {{"LevelShow", 10}}};
    for (std::size_t i = 0; i < 12; ++i) {
      const std::string id = "picture" + std::to_string(i);
      settings.pictures.push_back({id, 2});
      // An empty optional compares unequal to every index, so `std::nullopt` marks all twelve as
      // seen and leaves nothing new.
      if (i != newIndex) settings.stored.push_back({id + "LargeLevelJustOpened", 1});
    }
    return settings;
  }
};

TEST_F(NewContentCheckTest, ANewPictureLightsTheFlagAndIsScrolledToTheMiddleOfTheScreen) {
  LargeGalleryFixture scene(TwelvePictures(4));
  scene.StartClassicLevel();
  EXPECT_TRUE(scene.Ui().IsNewLargeLevelsAvailable());
  // With two pictures to a row, index 4 lies in the third of six rows, far enough from both ends
  // to be centred: on a screen 960 high its middle should be at 480, within one unit. The gallery
  // has not been shown; the level start alone moves the scroll.
  EXPECT_NEAR(LargeGalleryFixture::ScreenCentre(scene.Item(4).gameObject()).y,
              LargeGalleryFixture::kScreen.height / 2, 1.0);
}

TEST_F(NewContentCheckTest, ANewPictureInTheLastRowStopsTheScrollAtTheBottom) {
  LargeGalleryFixture scene(TwelvePictures(11));
  scene.StartClassicLevel();
  EXPECT_TRUE(scene.Ui().IsNewLargeLevelsAvailable());
  // Index 11 is in the sixth row. Centring it would need content below the end of the list, so the
  // position stops at 0, the bottom.
  EXPECT_FLOAT_EQ(scene.gallery->scrollView->verticalNormalizedPosition(), 0);
}

TEST_F(NewContentCheckTest, NothingNewClearsTheFlagAndLeavesTheScrollAlone) {
  LargeGalleryFixture scene(TwelvePictures(std::nullopt));
  // Raised beforehand so that the false expected below proves the check clears the flag, not
  // merely that it was never set.
  scene.Ui().NewLargeLevelsAvailable(true);
  scene.StartClassicLevel();
  EXPECT_FALSE(scene.Ui().IsNewLargeLevelsAvailable());
  // A normalised position of 1 is the top, where the list began.
  EXPECT_FLOAT_EQ(scene.gallery->scrollView->verticalNormalizedPosition(), 1);
}

TEST(NewStateComponentTest, EachMarkTakesTheNextDelayOnceAndKeepsIt) {
  LargeGalleryFixture scene;
  // The counter is shared by all marks and may already have advanced, so the expectations are
  // relative to this value instead of to zero.
  const float first = NewStateComponent::NextDelay();
  std::vector<NewStateComponent*> marks;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 3; ++i) {
    GameObject& object = scene.engine.activeScene().CreateObject("Mark" + std::to_string(i));
    // Switched off before the components are added, so that the mark is not enabled until its
    // animation and clip name are set.
    object.SetActive(false);
    auto& animation = object.AddComponent<Animation>();
    animation.AddClip(AnimationClip("Pulse", WrapMode::loop));
    auto& mark = object.AddComponent<NewStateComponent>();
    mark.Animm = &animation;
    mark.clipName = "Pulse";
    objects.push_back(&object);
    marks.push_back(&mark);
  }
  const double enabledAt = scene.engine.time().time;
  for (GameObject* object : objects) object->SetActive(true);
  // Delays follow the order of enabling, 0.2 apart: `first`, `first` + 0.2 and `first` + 0.4.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(marks[i]->ThisDelay(), first + 0.2f * static_cast<float>(i));

  objects[0]->SetActive(false);
  objects[0]->SetActive(true);
  EXPECT_FLOAT_EQ(marks[0]->ThisDelay(), first) << "a later enabling keeps the first delay";
  // Three marks took three steps of 0.2. A fourth step here would mean that enabling the first
  // mark again had drawn a new delay.
  EXPECT_FLOAT_EQ(NewStateComponent::NextDelay(), first + 0.6f);

  // The third mark rests until its delay has passed, then pulses.
  Animation& third = *marks[2]->Animm;
  EXPECT_FALSE(third.IsPlaying());
  // Turns the delay plus one spare second into frames at 60 a second: a delay of 0.4 allows about
  // 84 frames.
  const int limit = static_cast<int>((marks[2]->ThisDelay() + 1) * 60);
  scene.FramesUntil([&] { return third.IsPlaying(); }, limit);
  EXPECT_TRUE(third.IsPlaying());
  // One frame of tolerance, since the start can only be observed on frame boundaries.
  EXPECT_GE(scene.engine.time().time - enabledAt, marks[2]->ThisDelay() - 1.0 / 60);
}

// --- Tapping items ---

TEST(LargeGalleryStartTest, AFreePictureSwitchesToTheLargeModeLoadsItByIdAndHidesTheGallery) {
  // At level 6 castle (3) and harbour (5) are open, and forest (8) is locked.
  LargeGalleryFixture scene({.stored = {{"LevelShow", 6}}});
  scene.StartClassicLevel();
  scene.ShowGallery();
  LargeLevelItemUI& castle = scene.Item(1);
  int entered = 0;
  const Subscription counting = castle.OnLevelEntered.Subscribe([&] { ++entered; });

  scene.Tap(castle.gameObject());
  // The mode switches with the tap itself, while the picture is still loading.
  EXPECT_THAT(scene.modeChanges, ElementsAre(LevelMode::large));
  EXPECT_TRUE(castle.assetLoadingState->activeSelf());
  EXPECT_TRUE(LargeLevelItemUI::OneOfTheseInstancesStarted());

  // A different item is tapped on purpose: the guard is shared by the whole class, so one item's
  // start blocks the others as well.
  scene.Tap(scene.Item(0).gameObject());
  EXPECT_THAT(scene.modeChanges, ElementsAre(LevelMode::large)) << "a second tap while loading does nothing";

  // Entering the level and the end of the fade-out may fall on different frames, so the wait
  // covers both.
  scene.FramesUntil([&] { return entered > 0 && LargeGalleryFixture::Hidden(*scene.gallery); });
  EXPECT_EQ(entered, 1);
  ASSERT_NE(scene.Large().CurrentLargeLevelData(), nullptr);
  EXPECT_EQ(scene.Large().CurrentLargeLevelData()->ID, "castle");
  EXPECT_NE(scene.Large().LevelData(), nullptr);
  EXPECT_FALSE(castle.assetLoadingState->activeSelf());
  EXPECT_TRUE(LargeGalleryFixture::Hidden(*scene.gallery));

  EXPECT_TRUE(LargeLevelItemUI::OneOfTheseInstancesStarted()) << "until the gallery has shown again";
  scene.ShowGallery();
  EXPECT_FALSE(LargeLevelItemUI::OneOfTheseInstancesStarted());
}

TEST(LargeGalleryStartTest, TheShowCallbackRunsWhenTheFadeInEnds) {
  LargeGalleryFixture scene;
  int calls = 0;
  scene.Ui().CallLargeLevelsGalleryWindow([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  scene.FramesUntil([&] { return calls > 0; });
  EXPECT_EQ(calls, 1);
  // The wait ends as soon as the callback has run, so the gallery being fully shown here ties the
  // callback to the end of the fade-in.
  EXPECT_TRUE(LargeGalleryFixture::Shown(*scene.gallery));
}

TEST(LargeGalleryStartTest, ACompletedPictureShowsItsImageAndStaysInTheClassicMode) {
  LargeGalleryFixture scene({.stored = {{"LevelShow", 6}, {"castleLargeLevelCompleted", 1}}});
  scene.ShowGallery();
  LargeCompletedImageWindow& window = *scene.gallery->completedImageWindow;
  EXPECT_TRUE(LargeGalleryFixture::Hidden(window));

  scene.Tap(scene.Item(1).gameObject());
  scene.FramesUntil([&] { return LargeGalleryFixture::Shown(window); });
  EXPECT_TRUE(LargeGalleryFixture::Shown(window));
  EXPECT_THAT(scene.modeChanges, IsEmpty());
  // Viewing a finished picture must not take the start guard, or the other items would stop
  // reacting to taps.
  EXPECT_FALSE(LargeLevelItemUI::OneOfTheseInstancesStarted());

  // A tap on the dim around the picture or on the close button hides it again; the gallery stays.
  for (const Vec2 tap :
       {Vec2{20, 20}, LargeGalleryFixture::ScreenCentre(window.CloseButtons.back()->gameObject())}) {
    // The first pass finds the window still open from above; the second has to open it again
    // because the first tap closed it.
    if (!LargeGalleryFixture::Shown(window)) {
      scene.Tap(scene.Item(1).gameObject());
      scene.FramesUntil([&] { return LargeGalleryFixture::Shown(window); });
    }
    scene.TapAt(tap);
    scene.FramesUntil([&] { return LargeGalleryFixture::Hidden(window); });
    EXPECT_TRUE(LargeGalleryFixture::Hidden(window)) << "tap at " << tap.x << ", " << tap.y;
    EXPECT_TRUE(LargeGalleryFixture::Shown(*scene.gallery));
  }
}

TEST(LargeGalleryStartTest, ALockedPictureLetsTheTapThrough) {
  LargeGalleryFixture scene({.stored = {{"LevelShow", 2}}});
  scene.ShowGallery();
  scene.Tap(scene.Item(3).gameObject());
  // Frames are run before checking that nothing happened, so a delayed reaction would be caught
  // too.
  scene.Frames(10);
  EXPECT_THAT(scene.modeChanges, IsEmpty());
  EXPECT_TRUE(LargeGalleryFixture::Shown(*scene.gallery));
}

// --- Pictures behind a rewarded advertisement ---

struct RewardCase {
  const char* name;
  RewardedOutcome outcome;
  bool unlocked;
};
void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class RewardedUnlockTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardedUnlockTest, TheAdvertisementsAnswerDecidesWhetherThePictureOpens) {
  const RewardCase& c = GetParam();
  // Level 6 is past harbour's open level of 5, so the advertisement is all that stands between the
  // player and the picture.
  LargeGalleryFixture scene({.stored = {{"LevelShow", 6}}, .rewardedOutcome = c.outcome});
  scene.StartClassicLevel();
  scene.ShowGallery();
  LargeLevelItemUI& harbour = scene.Item(2);
  ASSERT_TRUE(harbour.IsForReward());

  scene.Tap(harbour.gameObject());
  EXPECT_TRUE(harbour.IsLoading());
  EXPECT_TRUE(harbour.loadingStateObjects.front()->activeSelf());
  EXPECT_FALSE(harbour.onStateObjects.front()->activeSelf());

  // An unavailable advertisement keeps the request waiting before it gives up, so the limit is
  // long: 900 frames are 15 seconds at 60 a second.
  scene.FramesUntil([&] { return !harbour.IsLoading(); }, 900);
  EXPECT_FALSE(harbour.IsLoading());
  EXPECT_FALSE(harbour.loadingStateObjects.front()->activeSelf());
  EXPECT_TRUE(harbour.onStateObjects.front()->activeSelf());
  EXPECT_FALSE(harbour.assetLoadingState->activeSelf());
  EXPECT_EQ(harbour.LargeLevelData->IsLevelUnlocked(), c.unlocked);
  if (c.unlocked) {
    EXPECT_THAT(scene.Rewarded().ShownPlacements(), ElementsAre(kPlacement));
    EXPECT_THAT(scene.modeChanges, ElementsAre(LevelMode::large));
    scene.FramesUntil([&] { return LargeGalleryFixture::Hidden(*scene.gallery); });
    ASSERT_NE(scene.Large().CurrentLargeLevelData(), nullptr);
    EXPECT_EQ(scene.Large().CurrentLargeLevelData()->ID, "harbour");
  } else {
    // Leaves time for a late mode switch or fade-out to show itself before both are ruled out.
    scene.Frames(20);
    EXPECT_THAT(scene.modeChanges, IsEmpty());
    EXPECT_TRUE(LargeGalleryFixture::Shown(*scene.gallery)) << "the gallery waits for another try";
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedUnlockTest,
                         ::testing::Values(RewardCase{"Granted", RewardedOutcome::granted, true},
                                           RewardCase{"Declined", RewardedOutcome::declined, false},
                                           RewardCase{"Unavailable", RewardedOutcome::unavailable, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RewardedUnlockRefusalTest, WhileAnotherRequestLoadsTheItemStaysAsItIs) {
  LargeGalleryFixture scene({.stored = {{"LevelShow", 6}}});
  scene.StartClassicLevel();
  scene.ShowGallery();
  // Set before the other request is made, so that it finds no advertisement and is still pending
  // when the item is tapped.
  scene.Rewarded().SetOutcome(RewardedOutcome::unavailable);  // the other request keeps waiting
  ASSERT_TRUE(scene.Ads().RequestReward("ad_rewarded_autoColoring", [](bool) {}));
  ASSERT_TRUE(scene.Ads().IsRewardLoading());

  LargeLevelItemUI& harbour = scene.Item(2);
  scene.Tap(harbour.gameObject());
  EXPECT_FALSE(harbour.IsLoading());
  EXPECT_FALSE(harbour.loadingStateObjects.front()->activeSelf());
  EXPECT_TRUE(harbour.openedRewardState->activeSelf());
  EXPECT_TRUE(harbour.onStateObjects.front()->activeSelf());
}

TEST(RewardedUnlockRefusalTest, HidingTheGalleryCancelsTheRequestAndRestoresTheItem) {
  LargeGalleryFixture scene({.stored = {{"LevelShow", 6}}, .rewardedOutcome = RewardedOutcome::unavailable});
  scene.StartClassicLevel();
  scene.ShowGallery();
  LargeLevelItemUI& harbour = scene.Item(2);
  scene.Tap(harbour.gameObject());
  ASSERT_TRUE(harbour.IsLoading());

  scene.Tap(scene.gallery->CloseButtons.front()->gameObject());
  // Checked right after the tap, with no wait for the fade-out: the request ends when hiding
  // begins.
  EXPECT_FALSE(scene.Ads().IsRewardLoading());
  EXPECT_FALSE(harbour.IsLoading());
  EXPECT_TRUE(harbour.onStateObjects.front()->activeSelf());
  EXPECT_FALSE(harbour.loadingStateObjects.front()->activeSelf());

  // An advertisement is now on offer, so a request that was still alive would show it within these
  // 700 frames, unlock harbour and switch the mode.
  scene.Rewarded().SetOutcome(RewardedOutcome::granted);
  scene.Frames(700);
  EXPECT_THAT(scene.Rewarded().ShownPlacements(), IsEmpty()) << "the abandoned request never shows";
  EXPECT_FALSE(harbour.LargeLevelData->IsLevelUnlocked());
  EXPECT_THAT(scene.modeChanges, IsEmpty());
}

}  // namespace
}  // namespace pb
