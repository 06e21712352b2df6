// When the rating pop-up is offered: at the win of the third shown classic level, once in a player's life.
#include "services/rate_us_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/classic_level_service.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/support/core_services.h"
#include "tests/support/empty_levels.h"

namespace pb::testing {
namespace {

// The real classic level service; the pop-up template only counts the pop-ups it is asked for.
class RateUsServiceTest : public ::testing::Test {
 protected:
  void Run(int storedShownLevel) {
    Vantor::Install(&sdk);
    LoadLevelsAsEmpty(assets);
    sequence.listOfLevels = {"level0", "level1", "level2"};
    preferences.SetInt(ClassicLevelService::LevelShowKey, storedShownLevel);
    RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
                         {.randomSeed = 3, .coloring = false, .gameState = false, .settings = false});
    container.Register<RateUsService>([this](Container& c) {
      return std::make_unique<RateUsService>(
          c, c.Resolve<ClassicLevelService>(), [this](Container& made) -> GameObject& {
            EXPECT_EQ(&made, &container) << "the pop-up is made through the container";
            return engine.activeScene().CreateObject("RateUsPopUp" + std::to_string(++popUpsMade));
          });
    });
    container.Build();
    _offers = Service().OnRateUsPopUpTime.Subscribe([this] { ++offers; });
  }
  void TearDown() override {
    engine.DestroyAllObjects();
    Vantor::Install(nullptr);
  }

  ClassicLevelService& Classic() { return container.Resolve<ClassicLevelService>(); }
  RateUsService& Service() { return container.Resolve<RateUsService>(); }

  void StartLevel(int shownLevel) {
    Classic().SetLevelShowNumber(shownLevel);
    Classic().LevelStarted();
  }
  void WinLevel() { Classic().OnLevelWon.Raise(); }
  // Plays the shown levels from `first` to `last`, each started and won.
  void PlayLevels(int first, int last) {
    for (int level = first; level <= last; ++level) {
      StartLevel(level);
      WinLevel();
    }
  }

  VantorStandIn sdk{VantorStandInSettings{}};
  Engine engine;
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  Container container;
  int popUpsMade = 0;
  int offers = 0;

 private:
  Subscription _offers;
};

TEST_F(RateUsServiceTest, OffersOnceAtTheWinOfTheThirdShownLevel) {
  Run(1);
  PlayLevels(1, 2);
  EXPECT_EQ(popUpsMade, 0);
  EXPECT_EQ(offers, 0);

  StartLevel(3);
  EXPECT_EQ(popUpsMade, 1) << "the pop-up waits hidden from the level's start";
  EXPECT_EQ(offers, 0) << "not before the win";
  WinLevel();
  EXPECT_EQ(offers, 1);

  PlayLevels(4, 9);
  EXPECT_EQ(popUpsMade, 1);
  EXPECT_EQ(offers, 1);
}

TEST_F(RateUsServiceTest, ARestartOfTheThirdLevelMakesNoSecondPopUp) {
  Run(3);
  StartLevel(3);
  StartLevel(3);
  WinLevel();
  WinLevel();
  EXPECT_EQ(popUpsMade, 1);
  EXPECT_EQ(offers, 1);
}

TEST_F(RateUsServiceTest, OnceOfferedItIsNeverOfferedAgainThisRun) {
  Run(3);
  StartLevel(3);
  WinLevel();
  // Level 3 played again (the debug panel can set the level back).
  PlayLevels(3, 3);
  EXPECT_EQ(popUpsMade, 1);
  EXPECT_EQ(offers, 1);
}

class RateUsServiceLateStartTest : public RateUsServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(RateUsServiceLateStartTest, APlayerWhoStartsBeyondTheThirdLevelNeverGetsTheOffer) {
  Run(GetParam());
  PlayLevels(GetParam(), GetParam() + 2);
  // Even a later jump back to level 3 asks nothing any more.
  PlayLevels(3, 3);
  EXPECT_EQ(popUpsMade, 0);
  EXPECT_EQ(offers, 0);
}

INSTANTIATE_TEST_SUITE_P(StoredShownLevel, RateUsServiceLateStartTest, ::testing::Values(4, 7));

}  // namespace
}  // namespace pb::testing
