/*
 * Checks ParseTransformList by what its result does to points, not by its matrix entries. Accepted
 * texts are rows of a table, each with the places where two probe points must land. Texts that
 * must be refused are run in a loop and need only give an error with the common prefix.
 */
#include "tools/level-import/transform_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb::level_import {
namespace {

// The origin shows the translation alone. The second probe adds the linear part, and its unequal
// coordinates reveal swapped axes.
struct TransformCase {
  std::string name;
  std::string text;
  // Where the transform takes two probe points, (0, 0) and (1, 2).
  Point origin;
  Point probe;
};

class TransformListTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformListTest, MapsPointsAsSvgDoes) {
  const TransformCase& c = GetParam();
  const TransformResult result = ParseTransformList(c.text);
  // Stops here on a refused text, so that no point is checked against a transform that was not
  // read.
  ASSERT_EQ(result.error, "") << c.text;
  const Point origin = result.transform.Apply({0, 0});
  const Point probe = result.transform.Apply({1, 2});
  EXPECT_NEAR(origin.x, c.origin.x, 1e-9) << c.text;
  EXPECT_NEAR(origin.y, c.origin.y, 1e-9) << c.text;
  EXPECT_NEAR(probe.x, c.probe.x, 1e-9) << c.text;
  EXPECT_NEAR(probe.y, c.probe.y, 1e-9) << c.text;
}

// The matrix row shows the argument order: (1, 2) goes to x = 1*1 + 3*2 + 5 = 12 and y = 2*1 + 4*2
// + 6 = 16. In the reversed list, translate(10) comes first, so x = 1 becomes 11 and then 22.
INSTANTIATE_TEST_SUITE_P(
    Functions, TransformListTest,
    ::testing::Values(TransformCase{"matrix", "matrix(1 2 3 4 5 6)", {5, 6}, {1 + 6 + 5, 2 + 8 + 6}},
                      TransformCase{"matrix_with_commas", "matrix(2,0,0,2,1,1)", {1, 1}, {3, 5}},
                      TransformCase{"translate_one_argument", "translate(5)", {5, 0}, {6, 2}},
                      TransformCase{"translate", "translate(5 -3)", {5, -3}, {6, -1}},
                      TransformCase{"scale_uniform", "scale(3)", {0, 0}, {3, 6}},
                      TransformCase{"scale", "scale(2, -1)", {0, 0}, {2, -2}},
                      TransformCase{"rotate", "rotate(90)", {0, 0}, {-2, 1}},
                      // About (1, 1): the origin goes round the centre to (2, 0).
                      TransformCase{"rotate_about_a_centre", "rotate(90 1 1)", {2, 0}, {0, 1}},
                      TransformCase{"skew_x", "skewX(45)", {0, 0}, {3, 2}},
                      TransformCase{"skew_y", "skewY(45)", {0, 0}, {1, 3}},
                      // A list applies right to left: scale first, then translate.
                      TransformCase{
                          "list_applies_the_last_first", "translate(10,0) scale(2)", {10, 0}, {12, 4}},
                      TransformCase{"list_with_comma_separators", "scale(2),translate(10)", {20, 0}, {22, 4}},
                      TransformCase{"empty_is_identity", "  ", {0, 0}, {1, 2}}),
    [](const ::testing::TestParamInfo<TransformCase>& each) { return each.param.name; });

// Covers wrong argument counts, an unknown function, missing parentheses, a word for a number,
// trailing text and 1e999, which overflows a double.
TEST(TransformList, RefusesWhatItCannotRead) {
  const std::vector<std::string> faults{"translate(1 2 3)", "rotate(10 1)", "matrix(1 2 3)", "scale()",
                                        "perspective(3)",   "translate 5",  "translate(5",   "translate(a)",
                                        "translate(1)x",    "scale(1e999)"};
  for (const std::string& text : faults) {
    const TransformResult result = ParseTransformList(text);
    EXPECT_THAT(result.error, ::testing::StartsWith("transform: ")) << text;
  }
}

}  // namespace
}  // namespace pb::level_import
