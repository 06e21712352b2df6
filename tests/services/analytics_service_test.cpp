// Level analytics of the classic mode, as the SDK stand-in records them: started and completed by the
// shown number of the level played, whatever the number becomes before the level is left.
#include "services/analytics_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/preferences_store.h"
#include "platform/vantor/vantor.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/support/core_services.h"

namespace pb::testing {
namespace {

using nlohmann::json;

// One thing that happens to the level services, in order.
struct Step {
  enum Kind { classicStarted, classicFinished, showNumber, largeStarted, largeFinished } kind;
  int shownNumber = 0;  // classicStarted, showNumber: the shown level number it sets first
};

// One scenario. The steps are replayed in order on a fresh fixture, and events is the whole
// expected log in order, so an extra, missing or swapped event fails the case.
struct AnalyticsCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<json> events;
};

json Started(int level) { return {{"event", "level_started"}, {"level", level}}; }
// Score is part of the compared object. No step here scores anything, so each expected completion
// carries 0.
json Completed(int level) { return {{"event", "level_completed"}, {"level", level}, {"score", 0}}; }

class AnalyticsServiceTest : public ::testing::TestWithParam<AnalyticsCase> {
 protected:
  AnalyticsServiceTest() {
    Vantor::Install(&sdk);
    RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
                         {.coloring = false, .gameState = false, .settings = false});
    // The factory hands over the classic level service alone, which is why events raised on the
    // large one have no route into the log.
    container.Register<AnalyticsService>(
        [](Container& c) { return std::make_unique<AnalyticsService>(c.Resolve<ClassicLevelService>()); });
    // No test resolves AnalyticsService by itself, so the expected events rely on this call to
    // bring it to life.
    container.Build();
  }
  ~AnalyticsServiceTest() override { Vantor::Install(nullptr); }

  void Run(const Step& step) {
    auto& classic = container.Resolve<ClassicLevelService>();
    auto& large = container.Resolve<LargeLevelsService>();
    switch (step.kind) {
      case Step::classicStarted:
        // The number goes in before the event, because listeners of OnLevelStarted read the number
        // that is current when it is raised.
        classic.SetLevelShowNumber(step.shownNumber);
        classic.OnLevelStarted.Raise();
        break;
      case Step::classicFinished:
        classic.OnLevelFinished.Raise();
        break;
      case Step::showNumber:
        classic.SetLevelShowNumber(step.shownNumber);
        break;
      case Step::largeStarted:
        large.OnLevelStarted.Raise();
        break;
      case Step::largeFinished:
        large.OnLevelFinished.Raise();
        break;
    }
  }

  VantorStandIn sdk{{}};
  Engine engine;
  AssetLoader assets{AssetLoader::Completion::deterministic};
  PreferencesStore preferences;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  // Declared last and so destroyed first, while the engine, assets and other objects used in its
  // registration are still alive.
  Container container;
};

TEST_P(AnalyticsServiceTest, ReportsTheShownNumberOfTheLevelPlayed) {
  for (const Step& step : GetParam().steps) Run(step);
  // Compares the full list, so the case with large mode steps passes only if they add nothing to
  // the one Started(2).
  EXPECT_EQ(sdk.AnalyticsEvents(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsServiceTest,
    ::testing::Values(
        AnalyticsCase{"RestartReportsCompletedThenStartedWithTheSameNumber",
                      {{Step::classicStarted, 3}, {Step::classicFinished}, {Step::classicStarted, 3}},
                      {Started(3), Completed(3), Started(3)}},
        // The next level's number is stored before the level is left: the completed one keeps its own.
        AnalyticsCase{"NextLevelCompletesTheOldNumber",
                      {{Step::classicStarted, 7},
                       {Step::showNumber, 8},
                       {Step::classicFinished},
                       {Step::classicStarted, 8}},
                      {Started(7), Completed(7), Started(8)}},
        AnalyticsCase{"TheLargeModeSendsNothing",
                      {{Step::classicStarted, 2}, {Step::largeStarted}, {Step::largeFinished}},
                      {Started(2)}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pb::testing
