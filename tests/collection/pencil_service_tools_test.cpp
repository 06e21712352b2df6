#include "collection/pencil_service_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb {
namespace {

PencilConfigs ListWithOpenLevels(const std::vector<int>& openLevels) {
  PencilConfigs configs;
  for (int openLevel : openLevels) {
    PencilData& pencil = configs.Pencils.emplace_back();
    pencil.ID = "earned at " + std::to_string(openLevel);
    pencil.OpenLevel = openLevel;
  }
  return configs;
}

// The collection of the worked example: owned from the start, then earned at levels 4 and 8.
const PencilConfigs kExample = ListWithOpenLevels({0, 4, 8});

TEST(PencilServiceTools, TheRangeRunsFromAfterThePreviousOpenLevelToTheNext) {
  const struct {
    int level;
    PencilLevelsRange range;
  } cases[] = {
      // The pencil earned at 0 never ends a range: the first one starts at 1.
      {0, {1, 4}},
      {1, {1, 4}},
      {4, {1, 4}},
      {5, {5, 8}},
      {8, {5, 8}},
      {9, {9, PencilServiceTools::kNoRangeEnd}},
      {1000, {9, PencilServiceTools::kNoRangeEnd}},
  };
  for (const auto& c : cases) {
    const PencilLevelsRange range = PencilServiceTools::GetCurrentLevelsRange(c.level, kExample);
    EXPECT_EQ(range.start, c.range.start) << "level " << c.level;
    EXPECT_EQ(range.end, c.range.end) << "level " << c.level;
  }
}

TEST(PencilServiceTools, ThePencilInProgressIsTheFirstNotYetPassedAndTheFirstAfterAll) {
  const struct {
    int level;
    const char* pencil;
  } cases[] = {
      {0, "earned at 0"}, {1, "earned at 4"}, {4, "earned at 4"},   {5, "earned at 8"},
      {8, "earned at 8"}, {9, "earned at 0"}, {500, "earned at 0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PencilServiceTools::GetPencilInProgress(kExample, c.level).ID, c.pencil) << "level " << c.level;
}

TEST(PencilServiceTools, ThePercentFollowsTheWorkedExample) {
  const struct {
    int level;
    int percent;
  } cases[] = {
      {0, 0},  {1, 25}, {2, 50},  {3, 75}, {4, 100},  // the second pencil over levels 1 to 4
      {5, 25}, {6, 50}, {8, 100},                     // the third over 5 to 8
  };
  for (const auto& c : cases) {
    const PencilData& inProgress = PencilServiceTools::GetPencilInProgress(kExample, c.level);
    EXPECT_EQ(PencilServiceTools::CalculateInProgressPercents(c.level, inProgress, kExample), c.percent)
        << "level " << c.level;
  }
  // A level start shows the previous win: level 5 starts at 0 % of the third pencil.
  EXPECT_EQ(PencilServiceTools::CalculateInProgressPercents(4, kExample.Pencils[2], kExample), 0);
}

// Halves go to the even neighbour, and the share is worked in single precision: 59 of 200 is 29.4999981
// there (29), where double precision gives 29.5000000000000036 (30).
TEST(PencilServiceTools, ThePercentRoundsInSinglePrecisionWithHalvesToEven) {
  const struct {
    int reached;
    int length;
    int percent;
  } cases[] = {
      {1, 8, 12}, {3, 8, 38}, {5, 8, 62}, {7, 8, 88}, {23, 40, 58}, {59, 200, 29}, {1, 3, 33}, {2, 3, 67},
  };
  for (const auto& c : cases) {
    const PencilConfigs configs = ListWithOpenLevels({0, c.length});
    EXPECT_EQ(PencilServiceTools::CalculateInProgressPercents(c.reached, configs.Pencils[1], configs),
              c.percent)
        << c.reached << " of " << c.length;
  }
}

TEST(PencilServiceTools, ThePercentIsZeroWhenTheRangeEndsBeforeThePencilOrAllArePassed) {
  // Level 2 lies in the range up to 4: the pencil earned at 8 has not started filling.
  EXPECT_EQ(PencilServiceTools::CalculateInProgressPercents(2, kExample.Pencils[2], kExample), 0);
  // All passed: the range is open-ended, so even far levels stay at 0 (and nothing overflows).
  for (int level : {9, 10, 1000000}) {
    EXPECT_EQ(PencilServiceTools::CalculateInProgressPercents(level, kExample.Pencils[0], kExample), 0)
        << "level " << level;
  }
  // A list of one pencil earned at 0 never ends a range.
  const PencilConfigs single = ListWithOpenLevels({0});
  EXPECT_EQ(PencilServiceTools::GetCurrentLevelsRange(1, single),
            (PencilLevelsRange{1, PencilServiceTools::kNoRangeEnd}));
  EXPECT_EQ(PencilServiceTools::CalculateInProgressPercents(1, single.Pencils[0], single), 0);
}

}  // namespace
}  // namespace pb
