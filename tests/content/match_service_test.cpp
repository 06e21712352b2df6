// The match score of a won classic level: colouring length in the true colours, less the wrong lines
// drawn past the ends of border lines, never below 40 and never above 100.
#include "content/match_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "content/decoration_builder.h"
#include "content/level_builder.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "content/wrong_line_controller.h"
#include "levels/classic_level_service.h"
#include "levels/level_sequence.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/random.h"

namespace pb {
namespace {

constexpr Color kTrue{0.9f, 0.3f, 0.2f, 1};
constexpr Color kWrong{0.2f, 0.4f, 0.9f, 1};

enum class Finish { trueColor, wrongColor, unfinished };

// One path of a test picture: a colouring area of `length`, finished as given, or a border line with
// `wrongUnits` of wrong line drawn past its end.
struct PathSpec {
  bool isBorder = false;
  float length = 3;
  Finish finish = Finish::trueColor;
  float wrongUnits = 0;
};

PathSpec Area(float length, Finish finish) { return {.length = length, .finish = finish}; }
PathSpec Line(float wrongUnits = 0) { return {.isBorder = true, .wrongUnits = wrongUnits}; }

// A straight route of `length`, as a cubic Bezier.
std::vector<Vec2> Straight(float length) {
  return {{0, 0}, {length / 3, 0}, {2 * length / 3, 0}, {length, 0}};
}

// Pictures built into real levels: path items from a level file, wrong lines from the game's template,
// colouring paths finished in their colour or another, as the colouring managers would leave them.
class MatchServiceTest : public ::testing::Test {
 protected:
  LevelData& BuildPicture(const std::vector<PathSpec>& specs) {
    LevelFile file;
    file.id = "picture";
    for (std::size_t i = 0; i < specs.size(); ++i) {
      PathRecord path;
      path.name = "path " + std::to_string(i);
      path.isBorder = specs[i].isBorder;
      path.color = kTrue;
      path.points = Straight(specs[i].length);
      file.paths.push_back(path);
    }
    GameObject& root = engine.activeScene().CreateObject("level " + std::to_string(++_levels));
    BuildLevel(root, file);
    auto& level = *root.GetComponent<LevelData>();
    level.Init(true, 0, false, 1);
    for (std::size_t i = 0; i < specs.size(); ++i) {
      BasePathItem& path = *level.BasePathItems[i];
      if (specs[i].isBorder) {
        path.OnFinished(kTrue);  // as a drawn line is left
        path.Init(&_wrongLine);
        WrongLineController& wrongLine = *path.WrongLine();
        wrongLine.SetSegmentTime(specs[i].wrongUnits / wrongLine.PathLength());
      } else if (specs[i].finish != Finish::unfinished) {
        path.OnFinished(specs[i].finish == Finish::trueColor ? kTrue : kWrong);
      }
    }
    return level;
  }

  // A service listening to the classic level's win, with its own seeded chance.
  MatchService& StartService(std::uint64_t seed = 7) {
    _random = std::make_unique<Random>(seed);
    _service = std::make_unique<MatchService>(classic, *_random);
    _service->Initialize();
    _published +=
        _service->OnMatchPercentUpdated.Subscribe([this](int score) { published.push_back(score); });
    return *_service;
  }

  // The level is won: the score is worked out and published.
  void Win(LevelData& level) {
    classic.SetLevelData(&level);
    classic.OnLevelWon.Raise();
  }

  Engine engine;
  PreferencesStore preferences;
  RemoteConfigsService remote;
  LevelSequence sequence;
  Container container;
  ClassicLevelService classic{container, remote, sequence, preferences};
  std::vector<int> published;

 private:
  DecorationArt _art;  // no graphics: the wrong lines draw nothing but keep their length and time
  WrongLineTemplate _wrongLine = [this](GameObject& parent) -> WrongLineController& {
    return BuildWrongLine(parent, _art);
  };
  int _levels = 0;
  std::unique_ptr<Random> _random;
  std::unique_ptr<MatchService> _service;
  SubscriptionBag _published;
};

// --- the raw score ---

struct RawCase {
  const char* name;
  std::vector<PathSpec> paths;
  int raw;
};
void PrintTo(const RawCase& c, std::ostream* out) { *out << c.name; }

class MatchRawScoreTest : public MatchServiceTest, public ::testing::WithParamInterface<RawCase> {};

TEST_P(MatchRawScoreTest, WeighsTheTrueColouredLengthLessThePenaltyOfTheWrongLines) {
  const RawCase& c = GetParam();
  EXPECT_EQ(MatchService::RawMatchPercent(BuildPicture(c.paths)), c.raw);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MatchRawScoreTest,
    ::testing::Values(
        RawCase{"AllTrueNoWrongLine",
                {Line(), Area(3, Finish::trueColor), Line(), Area(5, Finish::trueColor)},
                100},
        RawCase{"HalfTheLengthTrue", {Area(4, Finish::trueColor), Area(4, Finish::wrongColor)}, 50},
        RawCase{"LongerAreasWeighMore", {Area(9, Finish::trueColor), Area(3, Finish::wrongColor)}, 75},
        RawCase{"AnUnfinishedAreaIsNotTrue", {Area(3, Finish::trueColor), Area(1, Finish::unfinished)}, 75},
        RawCase{"AllTrueWithTwoUnitsOfWrongLine", {Line(2), Area(3, Finish::trueColor)}, 94},
        RawCase{"WrongLinesOfSeveralBordersAddUp",
                {Line(0.5f), Area(3, Finish::trueColor), Line(1.5f), Area(3, Finish::trueColor)},
                94},
        RawCase{"ATenthOfAUnitCostsAPoint", {Line(0.1f), Area(3, Finish::trueColor)}, 99},
        RawCase{"TheRoundingIsUpwards", {Area(2, Finish::trueColor), Area(1, Finish::wrongColor)}, 67},
        RawCase{"BorderLinesDoNotCount",
                {Line(), Line(), Area(2, Finish::trueColor), Area(2, Finish::wrongColor)},
                50},
        RawCase{"ACostlyWrongLineTakesTheScoreBelowZero",
                {Line(19.98f), Line(19.98f), Area(3, Finish::trueColor)},
                -20},
        // A perfect picture is exactly 100 whatever its lengths add up to in floats.
        RawCase{"AllTrueOfUnevenLengths",
                {Area(0.1f, Finish::trueColor), Area(0.2f, Finish::trueColor), Area(0.7f, Finish::trueColor),
                 Area(2.9f, Finish::trueColor)},
                100},
        // Nothing to colour means nothing coloured wrong: only the wrong lines cost.
        RawCase{"LinesOnly", {Line(), Line()}, 100},
        RawCase{"LinesOnlyWithAWrongLine", {Line(2), Line()}, 94}),
    [](const ::testing::TestParamInfo<RawCase>& param) { return std::string(param.param.name); });

// --- the published score ---

TEST_F(MatchServiceTest, AWinPublishesTheRawScoreFromSixtyUp) {
  MatchService& service = StartService();
  for (const auto& [paths, score] : std::vector<std::pair<std::vector<PathSpec>, int>>{
           {{Line(), Area(3, Finish::trueColor)}, 100},
           {{Line(2), Area(3, Finish::trueColor)}, 94},
           {{Area(3, Finish::trueColor), Area(2, Finish::wrongColor)}, 60}}) {
    Win(BuildPicture(paths));
    EXPECT_EQ(service.MatchPercent(), score);
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back(), score);
  }
  EXPECT_EQ(published.size(), 3u) << "one score per win";
}

TEST_F(MatchServiceTest, AScoreBelowSixtyIsARandomOneFromFortyToFiftyNine) {
  MatchService& service = StartService();
  LevelData& halfTrue = BuildPicture({Area(4, Finish::trueColor), Area(4, Finish::wrongColor)});
  LevelData& costly = BuildPicture({Line(19.98f), Line(19.98f), Area(3, Finish::trueColor)});
  std::vector<int> scores;
  for (int win = 0; win < 200; ++win) {
    Win(win % 2 == 0 ? halfTrue : costly);
    scores.push_back(service.MatchPercent());
  }
  EXPECT_EQ(published, scores) << "each score is published as it is stored";
  const auto [lowest, highest] = std::ranges::minmax(scores);
  EXPECT_EQ(lowest, 40) << "never below 40, and 40 itself comes up";
  EXPECT_EQ(highest, 59) << "never 60 or more, and 59 itself comes up";
}

TEST_F(MatchServiceTest, AWinWithoutALevelPublishesNothing) {
  MatchService& service = StartService();
  classic.OnLevelWon.Raise();
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(service.MatchPercent(), 0);
}

}  // namespace
}  // namespace pb
