/*
 * Checks that a seeded generator repeats its sequence and that its integer and float ranges
 * include the minimum but exclude the maximum.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace pb {
namespace {

TEST(Random, SameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<int> first, second, other;
  for (int i = 0; i < 20; ++i) {
    first.push_back(a.Range(0, 1000));
    second.push_back(b.Range(0, 1000));
    other.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST(Random, StaysInsideItsRangeAndEmptyRangesGiveTheMinimum) {
  Random random(7);
  for (int i = 0; i < 1000; ++i) {
    const int n = random.Range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    const float f = random.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LT(f, 1.0f);
  }
  EXPECT_EQ(random.Range(5, 5), 5);
  // A maximum below the minimum counts as an empty range, so 5 to 2 gives 5.
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace pb
