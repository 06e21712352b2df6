/*
 * Builds small hand-made levels, offers colours for one of their paths and checks what the panel's
 * buttons carry. Each test sets up its own fixture, hands it a level and asks the classic service
 * for the colour buttons; the panel then fills its row from the level's palettes plus the path's
 * true colour. A choice comes back through the colouring service's event. The shown level number
 * is set before the offer where it matters, since it decides between the tutorial's fixed places
 * and random ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/ui/color_choice_fixture.h"
#include "ui/color_buttons_panel.h"
#include "ui/tutorial_hand_ui_controller.h"

namespace pb {
namespace {

using testing::ColorChoiceFixture;
using testing::PathSpec;

constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kGreen{0.2f, 0.8f, 0.3f, 1};
constexpr Color kBlue{0.2f, 0.3f, 0.9f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.1f, 1};
constexpr Color kSky{0.5f, 0.8f, 1.0f, 1};

// Checks one offer: one true button (never the last of several) and the others filled in order.
void ExpectOffer(const std::vector<ChooseColorButton*>& buttons, Color trueColor,
                 const std::vector<Color>& others) {
  // Counts only the buttons that don't carry the true colour, so the true one leaves no gap in the
  // order. With others {sky, red} and the true colour on button 1, buttons 0, 2 and 3 must carry
  // sky, red and sky.
  std::size_t k = 0;
  int trueButtons = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->trueColorButton) {
      ++trueButtons;
      EXPECT_EQ(buttons[i]->ButtonColor(), trueColor);
      EXPECT_NE(i + 1, buttons.size()) << "the last button carries the true colour";
    } else {
      // An empty list would make the modulo below divide by zero.
      ASSERT_FALSE(others.empty());
      EXPECT_EQ(buttons[i]->ButtonColor(), others[k++ % others.size()]) << "button " << i;
    }
  }
  EXPECT_EQ(trueButtons, 1);
}

struct PaletteCase {
  std::string name;
  std::vector<PathSpec> paths;
  std::vector<Color> additional;
  // Indexes paths with the border ones counted, so 2 in the first case below is green, not blue.
  int path;                   // the colouring path offered
  std::vector<Color> others;  // what the other buttons carry, in order (repeating)
};

class PaletteTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteTest, OffersTheTrueColourOnceAmongTheOtherColoursInOrder) {
  const PaletteCase& c = GetParam();
  ColorChoiceFixture game;
  game.Classic().SetLevelShowNumber(5);
  game.Level(c.paths, c.additional);
  game.OfferColorsFor(c.path);
  // The panel's own list holds each entry once; repeating it over the remaining buttons happens
  // when the row is filled.
  EXPECT_EQ(game.panel->ColorsForButtons(), c.others);
  const Color trueColor = c.paths[static_cast<std::size_t>(c.path)].color.WithAlpha(1);
  ExpectOffer(game.Buttons(), trueColor, c.others);
  EXPECT_TRUE(ColorChoiceFixture::Shown(*game.panel));
  EXPECT_TRUE(ColorChoiceFixture::Shown(game.Row()));
}

// In the first case ink is missing from the result because the fixture keeps border colours out of
// MainColors: sky leads, then red and blue, without the true green. In the second only the main
// palette drops the true red, so the additional red stays and a button not marked as true may look
// the same as the true one.
INSTANTIATE_TEST_SUITE_P(
    Palettes, PaletteTest,
    ::testing::Values(PaletteCase{"AdditionalFirstThenMainWithoutTheTrueColour",
                                  {{true, kInk}, {false, kRed}, {false, kGreen}, {false, kBlue}},
                                  {kSky},
                                  2,
                                  {kSky, kRed, kBlue}},
                      PaletteCase{"TheAdditionalPaletteMayOfferTheTrueColourAgain",
                                  {{false, kRed}, {false, kGreen}},
                                  {kRed},
                                  0,
                                  {kRed, kGreen}},
                      PaletteCase{
                          "FewerColoursThanButtonsRepeat", {{false, kRed}, {false, kGreen}}, {}, 1, {kRed}},
                      PaletteCase{"TranslucentColoursAreOfferedOpaque",
                                  {{false, kRed.WithAlpha(0.5f)}, {false, kGreen.WithAlpha(0.25f)}},
                                  {kSky.WithAlpha(0)},
                                  1,
                                  {kSky, kRed}}),
    [](const auto& param) { return param.param.name; });

TEST(ColorChoiceTest, OutsideTheTutorialTheTrueColourLandsOnEveryButtonButTheLast) {
  ColorChoiceFixture game;
  game.Classic().SetLevelShowNumber(2);
  game.Level({{false, kRed}, {false, kGreen}, {false, kBlue}});
  std::set<int> places;
  // The place is read right after each call, with no frames between. The draws are random, so 200
  // of them are taken to reach every allowed place.
  for (int offer = 0; offer < 200; ++offer) {
    game.Classic().ShowColorButtons();
    places.insert(game.Row().trueButtonIndex);
  }
  const int count = static_cast<int>(game.Buttons().size());
  std::set<int> expected;
  for (int i = 0; i + 1 < count; ++i) expected.insert(i);
  EXPECT_EQ(places, expected);
}

TEST(ColorChoiceTest, OnTheFirstLevelTheTrueColourMovesOnePlaceAPathAndTheHandFollows) {
  ColorChoiceFixture game;
  game.Classic().SetLevelShowNumber(1);
  game.Level({{false, kRed}, {false, kGreen}, {false, kBlue}});
  const int count = static_cast<int>(game.Buttons().size());
  ASSERT_NE(game.Row().tutorialHand, nullptr);
  // One offer more than there are buttons, to cover the wrap: with four buttons the places run 1,
  // 2, 3, 0, 1. Unlike the random placing, this one does use the last button.
  for (int offer = 1; offer <= count + 1; ++offer) {
    game.OfferColorsFor(offer % 3);
    const int expected = offer % count;
    EXPECT_EQ(game.Row().trueButtonIndex, expected) << "offer " << offer;
    EXPECT_TRUE(game.Buttons()[static_cast<std::size_t>(expected)]->trueColorButton);
    const auto* hand = game.Row().tutorialHand->gameObject().GetComponent<RectTransform>();
    const auto* button =
        game.Buttons()[static_cast<std::size_t>(expected)]->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(hand->anchoredPosition, button->anchoredPosition);
    EXPECT_TRUE(ColorChoiceFixture::Shown(*game.Row().tutorialHand));
  }
  // The hand is gone for good once the first level is left.
  game.Classic().FinishLevel();
  game.Frame();
  EXPECT_EQ(game.Row().tutorialHand, nullptr);
  game.OfferColorsFor(0);
  // The offer count goes on across the finished level. This is offer count + 2, which with four
  // buttons is 6 % 4 = 2.
  EXPECT_EQ(game.Row().trueButtonIndex, (count + 2) % count);
}

TEST(ColorChoiceTest, TappingAButtonChoosesItsColourOnceAndHidesThePanel) {
  ColorChoiceFixture game;
  game.Classic().SetLevelShowNumber(3);
  game.Level({{true, kInk}, {false, kRed}, {false, kGreen}});
  std::vector<Color> chosen;
  auto subscription =
      game.Coloring().OnNewColorChosen.Subscribe([&](Color color) { chosen.push_back(color); });
  game.OfferColorsFor(2);
  ChooseColorButton* wrong = nullptr;
  // Green is the true colour and red the only other one, so whichever wrong button is kept here,
  // the expected choice is red.
  for (ChooseColorButton* button : game.Buttons())
    if (!button->trueColorButton) wrong = button;
  ASSERT_NE(wrong, nullptr);
  game.Tap(wrong->gameObject());
  // A wrong colour is a colour too: the player's choice stands.
  EXPECT_EQ(chosen, std::vector<Color>{kRed});
  EXPECT_EQ(game.Coloring().CurrentColor(), kRed);
  game.Frames(30);
  EXPECT_FALSE(ColorChoiceFixture::Shown(*game.panel));
  // Compared with an optional holding false, so one without a value fails too.
  EXPECT_EQ(game.panel->IsShownNow(), std::optional<bool>(false));
  // A hidden panel takes no taps.
  game.Tap(wrong->gameObject());
  EXPECT_EQ(chosen.size(), 1u);
}

TEST(ColorChoiceTest, ThePanelStaysHiddenOnBorderPathsAndGoesAtTheResetBetweenLevels) {
  ColorChoiceFixture game;
  game.Level({{true, kInk}, {false, kRed}});
  game.Frames(30);
  EXPECT_FALSE(ColorChoiceFixture::Shown(*game.panel));
  // A border path's own colour is chosen for it; no colour buttons come.
  game.Coloring().ChooseNewColor(kInk);
  game.Frames(30);
  EXPECT_FALSE(ColorChoiceFixture::Shown(*game.panel));
  game.OfferColorsFor(1);
  // Without a visible panel here the check after the reset would prove nothing.
  ASSERT_TRUE(ColorChoiceFixture::Shown(*game.panel));
  game.Classic().ResetDataBetweenLevels();
  game.Frames(30);
  EXPECT_FALSE(ColorChoiceFixture::Shown(*game.panel));
}

TEST(ColorChoiceTest, ThePaletteOfTheLevelIsMadeOpaqueInTheLevelItself) {
  ColorChoiceFixture game;
  // No frame runs before the checks: handing the level over is enough to raise the alphas of 0.3
  // and 0.1 to 1 in the level's own lists.
  LevelData& level = game.Level({{false, kRed.WithAlpha(0.3f)}}, {kSky.WithAlpha(0.1f)});
  EXPECT_EQ(level.MainColors, std::vector<Color>{kRed});
  EXPECT_EQ(level.AdditionalColors, std::vector<Color>{kSky});
  EXPECT_EQ(game.Coloring().MainLevelsColors(), std::vector<Color>{kRed});
  EXPECT_EQ(game.Coloring().AdditionalLevelColors(), std::vector<Color>{kSky});
}

TEST(ColorChoiceTest, ApproximateColourEqualityAllowsOnlyRoundingNoise) {
  // The tolerance must lie between these two steps of 1e-6 and 1e-4. The last check shows that
  // alpha counts as well as red, green and blue.
  EXPECT_TRUE(ApproximatelyEqual(kRed, Color{0.9f + 1e-6f, 0.2f, 0.2f, 1}));
  EXPECT_FALSE(ApproximatelyEqual(kRed, Color{0.9f + 1e-4f, 0.2f, 0.2f, 1}));
  EXPECT_FALSE(ApproximatelyEqual(kRed, kRed.WithAlpha(0.5f)));
}

}  // namespace
}  // namespace pb
