/*
 * Checks how a curve turns a time into a value: between keys, on a key, outside the key range and
 * with no keys at all. A table of cases feeds one parameterised test, and a separate test covers
 * the end time and the order in which keys are stored.
 */
#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace pb {
namespace {

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveTest, Evaluates) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

const AnimationCurve kPop = AnimationCurve::Linear({{0, 0.8f}, {0.2f, 1.1f}, {0.3f, 1}});

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationCurveTest,
    ::testing::Values(
        CurveCase{"no keys", AnimationCurve{}, 0.5f, 0},
        CurveCase{"constant", AnimationCurve::Constant(3), 10, 3},
        CurveCase{"held before the first key", kPop, -1, 0.8f},
        CurveCase{"held after the last key", kPop, 5, 1}, CurveCase{"on a key", kPop, 0.2f, 1.1f},
        CurveCase{"linear inside the first segment", kPop, 0.1f, 0.95f},
        CurveCase{"linear inside the second segment", kPop, 0.25f, 1.05f},
        // Flat tangents: the midpoint is halfway, a quarter is eased (smoothstep 0.15625).
        CurveCase{"eased midpoint", AnimationCurve::EaseInOut({{0, 0}, {2, 1}}), 1, 0.5f},
        CurveCase{"eased quarter", AnimationCurve::EaseInOut({{0, 0}, {2, 1}}), 0.5f, 0.15625f},
        // Hermite with authored tangents: slope 1 at both ends of a 0..1 ramp is a line.
        CurveCase{"authored tangents", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}), 0.3f, 0.3f},
        CurveCase{"keys given out of order", AnimationCurve::Linear({{1, 10}, {0, 0}}), 0.5f, 5}),
    [](const ::testing::TestParamInfo<CurveCase>& param) {
      // GoogleTest rejects spaces in parameter names, so "on a key" becomes "on_a_key". Names must
      // still differ after the replacement.
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(AnimationCurveShape, EndTimeIsTheLastKey) {
  EXPECT_FLOAT_EQ(kPop.EndTime(), 0.3f);
  EXPECT_FLOAT_EQ(AnimationCurve{}.EndTime(), 0);
  // The key at time 0 was given second, so finding it in front shows that keys are sorted by time.
  EXPECT_EQ(AnimationCurve::Linear({{1, 10}, {0, 0}}).keys().front().time, 0);
}

}  // namespace
}  // namespace pb
