/*
 * Checks the question that comes before the colours on levels with automatic colouring: colour by
 * hand or let the game do it, free or for an advertisement. Each test starts a level, offers a
 * path's colours and sees which of the free group, the reward group and the colour row is shown.
 * The answer is kept until the reset between levels, while a stored preference remembers that the
 * automatic variant was once chosen and so makes it cost an advertisement on later levels. The
 * last tests drive the reward requests directly, without the buttons.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/ui/color_choice_fixture.h"
#include "ui/auto_mode_image_ui_controller.h"

namespace pb {
namespace {

using testing::ColorChoiceFixture;
using testing::PathSpec;

constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kGreen{0.2f, 0.8f, 0.3f, 1};

const ColorChoiceFixture::Overrides kFreePlusAuto{{"gameplay_gameMode", "3"},
                                                  {"gameplay_autoColoringModeForReward", "1"}};

// The free-plus-auto game with an automatic variant that costs an advertisement once it was chosen before.
class ColoringVariantsTest : public ::testing::Test {
 protected:
  // The default argument lets plain TEST_F tests construct the fixture, while the parameterized
  // class below passes its own outcome.
  explicit ColoringVariantsTest(SimulatedRewardedAdSettings ad = {.framesOnScreen = 5})
      : game(kFreePlusAuto, ad) {
    _variants = game.State().OnColoringVariantChanged.Subscribe(
        [this](ColoringVariants variant) { chosen.push_back(variant); });
  }

  void StartLevel(int showNumber, bool hasAutoMode = true) {
    // The reset comes first, as it drops the variant chosen on the level before; without it the
    // new level would not ask again.
    game.Classic().ResetDataBetweenLevels();
    game.Classic().SetLevelShowNumber(showNumber);
    game.Level({{false, kRed}, {false, kGreen}}, {}, hasAutoMode);
  }
  BaseWindowController& FreeGroup() { return *game.Variants().buttonsNoReward; }
  BaseWindowController& RewardGroup() { return *game.Variants().buttonsReward; }
  const GameObject& Marker() {
    // The search has to reach inactive objects, because the marker is switched off whenever the
    // automatic variant is not in use.
    return game.engine.activeScene().FindComponent<AutoModeImageUIController>(true)->gameObject();
  }

  ColorChoiceFixture game;
  std::vector<ColoringVariants> chosen;

 private:
  // Declared last and so destroyed first, while the list its callback writes to and the game that
  // raises the event still exist.
  Subscription _variants;
};

TEST_F(ColoringVariantsTest, ALevelWithoutAutomaticColouringShowsTheColoursAtOnce) {
  StartLevel(2, false);
  game.OfferColorsFor(0);
  EXPECT_TRUE(ColorChoiceFixture::Shown(game.Row()));
  EXPECT_FALSE(ColorChoiceFixture::Shown(FreeGroup()));
  EXPECT_FALSE(ColorChoiceFixture::Shown(RewardGroup()));
}

TEST_F(ColoringVariantsTest, TheVariantIsAskedOncePerLevelThenTheColoursCome) {
  StartLevel(2);
  game.OfferColorsFor(0);
  ASSERT_TRUE(ColorChoiceFixture::Shown(FreeGroup()));
  EXPECT_FALSE(ColorChoiceFixture::Shown(RewardGroup()));
  EXPECT_FALSE(ColorChoiceFixture::Shown(game.Row()));

  game.Tap(game.VariantButton(FreeGroup(), ColoringVariants::free).gameObject());
  EXPECT_EQ(chosen, std::vector<ColoringVariants>{ColoringVariants::free});
  // The choice is reported with the tap itself; the frames are for the group to go and the row to
  // come up.
  game.Frames(30);
  EXPECT_TRUE(ColorChoiceFixture::Shown(game.Row()));
  EXPECT_FALSE(ColorChoiceFixture::Shown(FreeGroup()));
  // Colouring by hand is not remembered as having chosen the automatic variant.
  EXPECT_EQ(game.preferences.GetInt("AutoModeChosenKey", -1), -1);

  // Settles the first path's colour without a tap, so that the next offer belongs to the second
  // path of the same level.
  game.Coloring().ChooseNewColor(kGreen);
  game.OfferColorsFor(1);
  EXPECT_TRUE(ColorChoiceFixture::Shown(game.Row()));
  EXPECT_EQ(chosen.size(), 1u);

  // The next level asks again.
  StartLevel(3);
  game.OfferColorsFor(0);
  EXPECT_TRUE(ColorChoiceFixture::Shown(FreeGroup()));
}

TEST_F(ColoringVariantsTest, TheFreeAutomaticChoiceIsStoredAndShowsTheMarker) {
  StartLevel(2);
  game.OfferColorsFor(0);
  game.Tap(game.VariantButton(FreeGroup(), ColoringVariants::autoColoring).gameObject());
  EXPECT_EQ(chosen, std::vector<ColoringVariants>{ColoringVariants::autoColoring});
  // The fallback of -1 tells a key that was never written from any stored 0 or 1.
  EXPECT_EQ(game.preferences.GetInt("AutoModeChosenKey", -1), 1);
  EXPECT_TRUE(Marker().activeSelf());
  game.Classic().ResetDataBetweenLevels();
  EXPECT_FALSE(Marker().activeSelf());
}

TEST_F(ColoringVariantsTest, OnceChosenTheAutomaticVariantCostsAnAdvertisementOnLaterLevelsOnly) {
  StartLevel(4);
  game.OfferColorsFor(0);
  game.Tap(game.VariantButton(FreeGroup(), ColoringVariants::autoColoring).gameObject());
  // The same level again (a restart keeps its shown number): still free.
  StartLevel(4);
  game.OfferColorsFor(0);
  EXPECT_TRUE(ColorChoiceFixture::Shown(FreeGroup()));
  EXPECT_FALSE(ColorChoiceFixture::Shown(RewardGroup()));
  // Only a shown number other than the one where the choice was made turns the price on: chosen on
  // 4, it is still free on 4 and paid on 5.
  StartLevel(5);
  game.OfferColorsFor(0);
  EXPECT_FALSE(ColorChoiceFixture::Shown(FreeGroup()));
  EXPECT_TRUE(ColorChoiceFixture::Shown(RewardGroup()));
}

struct RewardCase {
  const char* name;
  RewardedOutcome outcome;
  int framesToAnswer;  // until the button leaves its loading state
  bool earned;
};

class RewardedVariantTest : public ColoringVariantsTest, public ::testing::WithParamInterface<RewardCase> {
 protected:
  // GetParam is static, so it can be called here although the WithParamInterface base is
  // constructed after ColoringVariantsTest.
  RewardedVariantTest() : ColoringVariantsTest({.outcome = GetParam().outcome, .framesOnScreen = 5}) {}
};

TEST_P(RewardedVariantTest, ThePaidAutomaticButtonWaitsForTheAdvertisementsAnswer) {
  const RewardCase& c = GetParam();
  // Stands for an automatic choice on an earlier level, so level 6 opens with the reward group at
  // once. It is written before the level starts.
  game.preferences.SetInt("AutoModeChosenKey", 1);
  StartLevel(6);
  game.OfferColorsFor(0);
  ASSERT_TRUE(ColorChoiceFixture::Shown(RewardGroup()));
  ChooseColoringVariantButton& paid = game.VariantButton(RewardGroup(), ColoringVariants::autoColoring);
  ASSERT_TRUE(paid.ForReward);
  game.Tap(paid.gameObject());
  EXPECT_TRUE(paid.IsLoading());
  EXPECT_TRUE(paid.loadingStateObjects.front()->activeSelf());
  EXPECT_FALSE(paid.onStateObjects.front()->activeSelf());
  int frames = 0;
  // The limit ends the loop if no answer ever comes; the frame count then fails the check below
  // instead of hanging the test.
  while (paid.IsLoading() && frames < 2000) {
    game.Frame();
    ++frames;
  }
  // Granted and declined answer once the advertisement's 5 frames on screen are over, so 3 to 7
  // frames pass. Unavailable runs the full wait of 600 frames, give or take 2.
  EXPECT_NEAR(frames, c.framesToAnswer, 2);
  EXPECT_FALSE(paid.loadingStateObjects.front()->activeSelf());
  EXPECT_TRUE(paid.onStateObjects.front()->activeSelf());
  if (c.earned) {
    EXPECT_EQ(chosen, std::vector<ColoringVariants>{ColoringVariants::autoColoring});
    game.Frames(30);
    EXPECT_TRUE(ColorChoiceFixture::Shown(game.Row()));
    EXPECT_TRUE(Marker().activeSelf());
  } else {
    // No reward: the choice stays open.
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(ColorChoiceFixture::Shown(RewardGroup()));
    EXPECT_FALSE(ColorChoiceFixture::Shown(game.Row()));
    EXPECT_FALSE(game.Variants().VariantChosen());
  }
  EXPECT_FALSE(game.Ads().IsRewardLoading());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedVariantTest,
                         ::testing::Values(RewardCase{"Granted", RewardedOutcome::granted, 5, true},
                                           RewardCase{"Declined", RewardedOutcome::declined, 5, false},
                                           // Waited for in vain for ten seconds.
                                           RewardCase{"Unavailable", RewardedOutcome::unavailable, 600,
                                                      false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ColoringVariantsTest, ASecondRequestWhileOneLoadsIsRefusedAndAnAbandonedOneNeverAnswers) {
  // With no advertisement to show, the first request stays pending, which is what makes the
  // service refuse the second.
  game.sdk->Rewarded().SetOutcome(RewardedOutcome::unavailable);
  std::vector<bool> answers;
  EXPECT_TRUE(game.Ads().RequestReward("ad_rewarded_autoColoring", [&](bool r) { answers.push_back(r); }));
  EXPECT_FALSE(game.Ads().RequestReward("ad_rewarded_pencil", [&](bool r) { answers.push_back(r); }));
  game.Frames(10);
  // The path moves on: the request is dropped without an answer.
  game.Classic().ResetDataBetweenPath();
  EXPECT_FALSE(game.Ads().IsRewardLoading());
  game.sdk->Rewarded().SetOutcome(RewardedOutcome::granted);
  // 700 frames go past the 600-frame wait, so neither the advertisement that is now available nor
  // the timeout may call the dropped request back.
  game.Frames(700);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(game.sdk->Rewarded().ShownPlacements().empty());
}

TEST_F(ColoringVariantsTest, AnAdvertisementThatComesBeforeTheDeadlineIsShown) {
  game.sdk->Rewarded().SetOutcome(RewardedOutcome::unavailable);
  std::vector<bool> answers;
  ASSERT_TRUE(game.Ads().RequestReward("ad_rewarded_autoColoring", [&](bool r) { answers.push_back(r); }));
  // Ten frames short of the 600-frame deadline, so the request is still waiting when an
  // advertisement turns up.
  game.Frames(590);
  game.sdk->Rewarded().SetOutcome(RewardedOutcome::granted);
  game.Frame();
  EXPECT_FALSE(game.Ads().IsRewardLoading()) << "the advertisement on screen lets a new request start";
  // Enough for the 5 frames on screen; the answer comes only after them, although the loading flag
  // has already cleared.
  game.Frames(10);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(game.sdk->Rewarded().ShownPlacements(), std::vector<std::string>{"ad_rewarded_autoColoring"});
}

}  // namespace
}  // namespace pb
