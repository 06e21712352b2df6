// The wrong line past the end of a border path: its placement, its time and the mask that reveals it,
// and how a path item makes and hides it.
#include "content/wrong_line_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "content/base_path_item.h"
#include "content/decoration_builder.h"
#include "content/level_builder.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/vector_assertions.h"

namespace pb {
namespace {

constexpr float kPi = 3.14159265f;

Vec3 Heading(Quaternion rotation) { return Rotate(rotation, {1, 0, 0}); }

// A wrong line made by the gameplay components' template under a path item that is moved and turned a
// quarter to the left.
class WrongLineTest : public ::testing::Test {
 protected:
  WrongLineTest() {
    item.transform().localPosition = {1, 2, 0};
    item.transform().localRotation = {0, 0, std::sin(kPi / 4), std::cos(kPi / 4)};
  }

  Transform& Picture() { return line.gameObject().FindChild("WrongLineSprite")->transform(); }
  Transform& WrongPath() { return line.gameObject().FindChild("WrongPath")->transform(); }
  Transform& MaskHolder() { return WrongPath().gameObject().FindChild("MaskHolder")->transform(); }
  MeshRenderer& Stroke() { return *Picture().gameObject().GetComponent<MeshRenderer>(); }

  Engine engine;
  GameObject& item = engine.activeScene().CreateObject("item");
  DecorationArt art;
  WrongLineController& line = BuildWrongLine(item, art);
};

struct EndCase {
  const char* label;
  std::vector<Vec2> points;
  Vec2 end;      // about where the main path ends, in the item's space
  Vec2 heading;  // and which way it goes there
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.label; }

class WrongLineInitTest : public WrongLineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WrongLineInitTest, TheLineStartsWhereTheMainPathEndsAndHeadsOn) {
  const EndCase& c = GetParam();
  line.gameObject().transform().localPosition = {5, 5, 0};  // left over from anywhere
  line.Move(0.3f);
  line.Init(BezierPath(c.points));

  EXPECT_EQ(line.SegmentTime(), 0);
  EXPECT_TRUE(Near(line.gameObject().transform().localPosition, {}));
  for (Transform* placed : {&Picture(), &WrongPath()}) {
    SCOPED_TRACE(placed->gameObject().name());
    EXPECT_TRUE(Near(placed->localPosition, {c.end.x, c.end.y, 0}, 0.01f));
    EXPECT_TRUE(Near(Heading(placed->localRotation), {c.heading.x, c.heading.y, 0}, 0.01f));
  }
  // In the world: at the end of the path as the item places it, and running on the way it went.
  const Vec3 start = line.CurrentPos();
  EXPECT_TRUE(Near(start, item.transform().TransformPoint({c.end.x, c.end.y, 0}), 0.01f));
  line.SetSegmentTime(0.1f);
  const Vec3 along = Rotate(item.transform().Rotation(), {c.heading.x, c.heading.y, 0});
  EXPECT_TRUE(Near(line.CurrentPos(), start + along * (0.1f * line.PathLength()), 0.01f));
}

INSTANTIATE_TEST_SUITE_P(
    WrongLine, WrongLineInitTest,
    ::testing::Values(EndCase{"along x", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {2.997f, 0}, {1, 0}},
                      EndCase{"upwards", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {0, 2.997f}, {0, 1}},
                      EndCase{"a bend, then straight down",
                              {{0, 0}, {1, 1}, {2, 1}, {2, 0}, {2, -1.0f / 3}, {2, -2.0f / 3}, {2, -1}},
                              {2, -0.997f},
                              {0, -1}},
                      EndCase{"backwards", {{4, 1}, {3, 1}, {2, 1}, {1, 1}}, {1.003f, 1}, {-1, 0}}));

struct MoveCase {
  const char* label;
  std::vector<float> steps;
  float time;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.label; }

class WrongLineMoveTest : public WrongLineTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WrongLineMoveTest, MovingAddsTheStepWithinTheLineAndTheMaskFollows) {
  line.Init(BezierPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  line.ShowWrongLine();
  for (float step : GetParam().steps) line.Move(step);
  EXPECT_FLOAT_EQ(line.SegmentTime(), GetParam().time);
  EXPECT_TRUE(Near(MaskHolder().Position(), line.CurrentPos(), 1e-3f));
  EXPECT_FLOAT_EQ(line.RevealedLength(), GetParam().time * line.PathLength());
}

INSTANTIATE_TEST_SUITE_P(WrongLine, WrongLineMoveTest,
                         ::testing::Values(MoveCase{"steps add up", {0.1f, 0.2f}, 0.3f},
                                           MoveCase{"stops short of the end", {0.5f, 0.7f}, 0.999f},
                                           MoveCase{"one step past the end", {2}, 0.999f},
                                           MoveCase{"never below the start", {-0.2f}, 0},
                                           MoveCase{"back below the start", {0.4f, -0.6f}, 0}));

TEST_F(WrongLineTest, WritingTheTimeClampsItButRevealsNothing) {
  line.SetSegmentTime(1.5f);
  EXPECT_FLOAT_EQ(line.SegmentTime(), 0.999f);
  line.SetSegmentTime(-1);
  EXPECT_EQ(line.SegmentTime(), 0);
  EXPECT_EQ(line.RevealedLength(), 0) << "only the mask's moves reveal the line";
}

TEST_F(WrongLineTest, ShowingStartsTheLineFromNothingAndHidingTakesItAway) {
  line.Init(BezierPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_FALSE(line.MaskEnabled()) << "hidden until the player draws past the end";
  EXPECT_FALSE(Stroke().enabled());

  line.ShowWrongLine();
  EXPECT_TRUE(line.MaskEnabled());
  EXPECT_TRUE(Stroke().enabled());
  EXPECT_TRUE(Stroke().mesh->indices().empty()) << "nothing revealed yet";
  line.Move(0.2f);
  ASSERT_FALSE(Stroke().mesh->indices().empty());

  line.HideWrongLine();
  EXPECT_FALSE(line.MaskEnabled());
  EXPECT_FALSE(Stroke().enabled());
  EXPECT_EQ(line.SegmentTime(), 0);

  // Shown again: from its start, however far it went before.
  line.ShowWrongLine();
  EXPECT_TRUE(Near(MaskHolder().localPosition, {}));
  EXPECT_EQ(line.SegmentTime(), 0);
  EXPECT_TRUE(Stroke().mesh->indices().empty());
}

TEST_F(WrongLineTest, TheDashesReachExactlyUpToTheMask) {
  line.Init(BezierPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  line.ShowWrongLine();
  const float revealed = 1.0f;
  line.Move(revealed / line.PathLength());
  const std::vector<Vec3>& positions = Stroke().mesh->positions();
  ASSERT_FALSE(positions.empty());
  float furthest = 0;
  const DashPattern pattern;
  const float period = pattern.dash + pattern.gap;
  for (const Vec3& p : positions) {
    // Along the wrong path: its own x. Across it: half the stroke's width either way.
    furthest = std::max(furthest, p.x);
    EXPECT_GE(p.x, -1e-4f);
    EXPECT_NEAR(std::abs(p.y), pattern.width / 2, 1e-4f);
    const float inPeriod = std::fmod(p.x, period);
    EXPECT_FALSE(inPeriod > pattern.dash + 1e-3f && inPeriod < period - 1e-3f)
        << "a vertex in a gap at " << p.x;
  }
  EXPECT_NEAR(furthest, revealed, 1e-3f);
}

// The template at work in a level: border paths get a wrong line, colouring paths do not.
class PathItemWrongLineTest : public ::testing::Test {
 protected:
  PathItemWrongLineTest() {
    PathRecord border;
    border.name = "line";
    border.isBorder = true;
    border.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    PathRecord area;
    area.name = "area";
    area.points = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    LevelFile level;
    level.id = "wrong";
    level.paths = {border, area};
    BuildLevel(root, level);
    root.GetComponent<LevelData>()->Init(true, 0, false, 1);
  }

  BasePathItem& Path(int index) {
    return *root.children()[static_cast<std::size_t>(index)]->GetComponent<BasePathItem>();
  }

  Engine engine;
  GameObject& root = engine.activeScene().CreateObject("level");
  DecorationArt art;
  WrongLineTemplate wrongLine = [this](GameObject& parent) -> WrongLineController& {
    ++made;
    return BuildWrongLine(parent, art);
  };
  int made = 0;
};

TEST_F(PathItemWrongLineTest, OnlyABorderPathMakesAWrongLineAndOnlyOnce) {
  for (int i = 0; i < 2; ++i) {
    Path(0).Init(&wrongLine);
    Path(1).Init(&wrongLine);
  }
  EXPECT_EQ(made, 1);
  ASSERT_NE(Path(0).WrongLine(), nullptr);
  EXPECT_EQ(Path(0).WrongLine()->gameObject().parent(), &Path(0).gameObject());
  EXPECT_TRUE(Near(Path(0).WrongLine()->CurrentPos(), Path(0).FinPos(), 1e-3f));
  EXPECT_EQ(Path(1).WrongLine(), nullptr);
}

TEST_F(PathItemWrongLineTest, TheCurrentHeadingTurnsWithThePathAndItsLevel) {
  // What the caps and the spreading turn to: the way the line goes at the pencil, in the world.
  root.transform().localRotation = {0, 0, std::sin(kPi / 4), std::cos(kPi / 4)};
  BasePathItem& border = Path(0);
  border.SetSegmentTime(0.5f);
  EXPECT_TRUE(Near(Heading(border.CurrentRot()), {0, 1, 0}, 1e-4f));
}

TEST_F(PathItemWrongLineTest, WithoutATemplateThereIsNoWrongLine) {
  Path(0).Init(nullptr);
  EXPECT_EQ(Path(0).WrongLine(), nullptr);
  Path(0).SetToDisabledState();  // nothing to hide, nothing breaks
}

TEST_F(PathItemWrongLineTest, StartingThePathKeepsTheLineHiddenAndARestartHidesIt) {
  BasePathItem& border = Path(0);
  border.Init(&wrongLine);
  border.OnStarted();  // shows every object under the item, the wrong line's included
  WrongLineController& line = *border.WrongLine();
  EXPECT_FALSE(line.MaskEnabled());

  line.ShowWrongLine();
  line.Move(0.2f);
  border.SetToDisabledState();
  EXPECT_FALSE(line.MaskEnabled());
  EXPECT_EQ(line.SegmentTime(), 0);
  border.OnStarted();
  EXPECT_FALSE(line.MaskEnabled()) << "a restarted stage starts without its old wrong line";
}

}  // namespace
}  // namespace pb
