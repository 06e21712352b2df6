// The colour spreading under the pencil tip, built as the gameplay components build it, without graphics.
#include "content/spreading_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "content/decoration_builder.h"
#include "platform/engine.h"
#include "platform/frame_time.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/particles/particle_system.h"
#include "tests/support/vector_assertions.h"

namespace pb {
namespace {

// Starts, moves and stops the puffs under the pencil tip and reads the particle system directly.
// Starting sets the scale from the line width and the particle size from the path's power, and
// clears what the last path left; stopping clears and ends the emission. Particles appear as the
// engine is stepped, so tests that need some run a few frames first. The spreading hangs under a
// moved holder, so its world position differs from its local one.
class SpreadingControllerTest : public ::testing::Test {
 protected:
  SpreadingControllerTest() { holder.transform().localPosition = {-1, 3, 0}; }

  ParticleSystem& Particles() { return *spreading.gameObject().GetComponent<ParticleSystem>(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(FrameTime::kFrameStep);
  }

  Engine engine;
  GameObject& holder = engine.activeScene().CreateObject("Gameplay");
  DecorationArt art;
  // Initialised after the engine, the holder and the art, all of which it uses. A base other than
  // 1 shows that the power multiplies the base and does not replace it.
  SpreadingController& spreading =
      BuildSpreading(holder.CreateChild("Spreading"), art, {.baseSizeMultiplier = 0.8f}, nullptr);
};

struct PowerCase {
  float power;
  float multiplier;  // of the base
};

void PrintTo(const PowerCase& c, std::ostream* out) { *out << "power " << c.power; }

class SpreadingPowerTest : public SpreadingControllerTest, public ::testing::WithParamInterface<PowerCase> {};

// The size is the base times one plus the power: a power of 0.5 gives 0.8 * 1.5 = 1.2, and 3 gives
// 3.2.
TEST_P(SpreadingPowerTest, TheParticlesGrowWithThePathsSpreadingPower) {
  spreading.StartNewSpreading(0.1f, GetParam().power);
  EXPECT_FLOAT_EQ(Particles().sizeMultiplier, 0.8f * GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Spreading, SpreadingPowerTest,
                         ::testing::Values(PowerCase{0, 1}, PowerCase{1, 2}, PowerCase{0.5f, 1.5f},
                                           PowerCase{3, 4}));

TEST_F(SpreadingControllerTest, ANewSpreadingIsThreeLineWidthsWideAndStartsAfresh) {
  spreading.StartNewSpreading(0.2f, 0);
  Frames(30);
  // Puffs must exist at this point, or finding none after the restart would prove nothing.
  ASSERT_GT(Particles().particleCount(), 0) << "puffs while the area is drawn";

  spreading.StartNewSpreading(0.05f, 0);
  // No frame is stepped after the second start, so the old puffs must be cleared inside the call.
  // The scale is three times the new width, 0.15 for 0.05.
  EXPECT_EQ(Particles().particleCount(), 0) << "the last path's puffs are gone";
  EXPECT_TRUE(Particles().isEmitting());
  EXPECT_TRUE(Near(spreading.gameObject().transform().localScale, {0.15f, 0.15f, 0.15f}));
}

TEST_F(SpreadingControllerTest, StoppingEndsThePuffsAtOnce) {
  spreading.StartNewSpreading(0.2f, 0);
  Frames(30);
  spreading.StopSpreading();
  EXPECT_EQ(Particles().particleCount(), 0);
  // An empty system could still be emitting, so more frames are run to show that it stays empty.
  Frames(30);
  EXPECT_EQ(Particles().particleCount(), 0) << "and no new ones come";
}

TEST_F(SpreadingControllerTest, TheSpreadingFollowsThePencilInTheWorld) {
  const float angle = 0.7f;
  // Half the angle goes into the quaternion, so the x axis ends up turned by the full 0.7.
  const Quaternion turned{0, 0, std::sin(angle / 2), std::cos(angle / 2)};
  spreading.SetTransform({4, 5, 0}, turned);
  const Transform& placed = spreading.gameObject().transform();
  EXPECT_TRUE(Near(placed.Position(), {4, 5, 0}));
  EXPECT_TRUE(Near(Rotate(placed.Rotation(), {1, 0, 0}), {std::cos(angle), std::sin(angle), 0}));

  // The puffs stay where the tip was: the trail does not travel with the pencil.
  spreading.StartNewSpreading(0.2f, 0);
  Frames(5);
  ASSERT_GT(Particles().particleCount(), 0);
  const Vec3 emitted = Particles().particles().front().position;
  spreading.SetTransform({-4, -5, 0}, turned);
  Frames(1);
  // The tip jumps by almost 13 units, so a puff tied to it would be far off. The 0.1 leaves room
  // for the puff's own drift in one frame.
  EXPECT_LT(Distance(Particles().particles().front().position, emitted), 0.1f);
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

TEST(SpreadingBrushTest, TheDraggedPencilsBrushPaintsTheDrawingLayerAtItsOwnSizeOnlyWhileSpreading) {
  Engine engine;
  GameObject& holder = engine.activeScene().CreateObject("Gameplay");
  SpreadingController& spreading =
      BuildSpreading(holder.CreateChild("Spreading"), DecorationArt{}, {.brushWorldSize = 2}, nullptr);
  GameObject* brush = spreading.gameObject().FindChild("Brush");
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->layer(), layers::Coloring) << "the erasing camera must see it";
  EXPECT_FALSE(brush->activeInHierarchy()) << "nothing is painted before an area is drawn";

  // The spreading is scaled to three line widths, and the brush below it must cancel that to keep
  // its world size of 2. At width 0.5 the parent's scale is 1.5 and the brush's own about 1.33; at
  // 0.1 they are 0.3 and about 6.67. The second start comes without a stop, so the correction must
  // be made afresh each time.
  for (const float lineWidth : {0.5f, 0.1f}) {
    spreading.StartNewSpreading(lineWidth, 0);
    EXPECT_TRUE(brush->activeInHierarchy());
    EXPECT_NEAR(brush->transform().LossyScale().x, 2.0f, 1e-5f) << "line width " << lineWidth;
  }
  spreading.StopSpreading();
  EXPECT_FALSE(brush->activeInHierarchy());
}

}  // namespace
}  // namespace pb
