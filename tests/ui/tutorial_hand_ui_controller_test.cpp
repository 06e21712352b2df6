// The tutorial hand of the first level, as the colour choice builds it: it goes for good when the first
// classic level is left, and only then.
#include "ui/tutorial_hand_ui_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/ui/color_choice_fixture.h"

namespace pb {
namespace {

using testing::ColorChoiceFixture;

constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kGreen{0.2f, 0.8f, 0.3f, 1};

enum class Finished { classic, large };

struct FinishCase {
  std::string name;
  Finished finished;
  bool handStays;
  friend void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialHandTest : public ::testing::TestWithParam<FinishCase> {
 protected:
  TutorialHandUiController* Hand() {
    return game.engine.activeScene().FindComponent<TutorialHandUiController>(true);
  }
  void Finish(Finished which) {
    if (which == Finished::classic)
      game.Classic().FinishLevel();
    else
      game.container.Resolve<LargeLevelsService>().FinishLevel();
    game.Frame();
  }

  ColorChoiceFixture game;
};

TEST_P(TutorialHandTest, LeavesForGoodWhenTheFirstClassicLevelFinishes) {
  game.Classic().SetLevelShowNumber(1);
  game.Level({{false, kRed}, {false, kGreen}});
  game.OfferColorsFor(0);
  TutorialHandUiController* hand = Hand();
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(ColorChoiceFixture::Shown(*hand));

  Finish(GetParam().finished);
  EXPECT_EQ(Hand() != nullptr, GetParam().handStays);
  if (GetParam().handStays) {
    game.OfferColorsFor(1);
    EXPECT_TRUE(ColorChoiceFixture::Shown(*Hand())) << "still pointing on the first classic level";
  }

  // Later levels, of either mode, finish without it.
  Finish(Finished::classic);
  Finish(Finished::large);
  EXPECT_EQ(Hand(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialHandTest,
                         ::testing::Values(FinishCase{"Classic", Finished::classic, false},
                                           FinishCase{"Large", Finished::large, true}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace pb
