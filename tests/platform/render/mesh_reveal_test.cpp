// Meshes with per-vertex fractions drawn through a reveal shader, with per-renderer material instances.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// Draws meshes whose vertices carry a fraction, and checks that a material value reveals them only
// up to that fraction. A strip running from fraction 0 to 1 is the common subject: its shader cuts
// at the pixel, while the mesh's own queries pick whole triangles. Renderers share one material
// and set their progress on private instances. The last group renders only the changed part of a
// view and compares the target with a full render by a second camera, so the two cameras must be
// kept in step.
constexpr const char* kRevealVertex = R"(#version 300 es
in vec3 a_position; in float a_fraction;
uniform mat4 u_matrix;
out float v_fraction;
void main() { v_fraction = a_fraction; gl_Position = u_matrix * vec4(a_position, 1.0); })";

// The cut is made per pixel on the interpolated fraction, so it can fall inside a quad; a pixel
// whose fraction equals _MyTime is still drawn.
constexpr const char* kRevealFragment = R"(#version 300 es
precision mediump float;
uniform float _MyTime; uniform vec4 _Color;
in float v_fraction; out vec4 fragColor;
void main() { if (v_fraction > _MyTime) discard; fragColor = _Color; })";

// A horizontal strip from x = -4 to 4, y -0.5..0.5, in `segments` quads; fraction 0 at the left, 1 at the
// right.
std::shared_ptr<Mesh> Strip(int segments) {
  // Needs at least one segment, since the count is a divisor. Eight segments give nine columns of
  // two vertices, 18 in all, and 48 indices.
  std::vector<Vec3> positions;
  std::vector<float> fractions;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i <= segments; ++i) {
    const float fraction = static_cast<float>(i) / static_cast<float>(segments);
    const float x = -4 + 8 * fraction;
    positions.insert(positions.end(), {{x, -0.5f, 0}, {x, 0.5f, 0}});
    fractions.insert(fractions.end(), {fraction, fraction});
    // The first column has no column to its left, so a quad can be closed only from the second one
    // on.
    if (i == 0) continue;
    // Column i - 1 starts at vertex 2(i - 1), its bottom one. For i = 1 the triangles are 0, 2, 1
    // and 1, 2, 3. Quads are added from left to right, so the indices run in order of rising
    // fraction, which the index-count tests depend on.
    const auto base = static_cast<std::uint32_t>(2 * (i - 1));
    indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetPositions(std::move(positions));
  mesh->SetFractions(std::move(fractions));
  mesh->SetIndices(std::move(indices));
  return mesh;
}

// Builds on the scene fixture's engine, camera and target, and adds a white reveal material that
// the strips share.
class MeshRevealTest : public SceneTest {
 protected:
  MeshRevealTest() {
    std::string error;
    auto shader = Shader::Create("reveal", kRevealVertex, kRevealFragment, error);
    EXPECT_NE(shader, nullptr) << error;
    shared = std::make_shared<Material>(shader, "alpha cutout");
    shared->SetColor("_Color", {1, 1, 1, 1});
  }

  MeshRenderer& AddStrip(float y) {
    GameObject& object = engine.activeScene().CreateObject("strip");
    object.transform().localPosition = {0, y, 0};
    auto& renderer = object.AddComponent<MeshRenderer>();
    // Each strip gets its own mesh, so a test can edit or clear one without touching another; only
    // the material is shared.
    renderer.mesh = Strip(8);
    renderer.SetSharedMaterial(shared);
    return renderer;
  }

  // Whether the strip at row `y` is drawn at world x (pixels: 10 per unit, x = 0 at pixel 50).
  bool Drawn(const Image& image, float worldX, int y) {
    // The strip is white on a dark background, so the red channel alone tells them apart. For
    // example, worldX -3.5 reads pixel 15.
    return PixelFromBottom(image, static_cast<int>(50 + worldX * 10), y).r > 128;
  }

  std::shared_ptr<Material> shared;
};

TEST_F(MeshRevealTest, DrawsOnlyUpToTheRevealedFraction) {
  MeshRenderer& strip = AddStrip(0);
  // The fraction at x is (x + 4) / 8, so 0.5 cuts at x = 0. The nearest probes, x = -0.2 and 0.2,
  // lie at 0.475 and 0.525, just on either side.
  strip.material().SetFloat("_MyTime", 0.5f);
  const Image image = RenderAndRead();
  EXPECT_TRUE(Drawn(image, -3.5f, 50));
  EXPECT_TRUE(Drawn(image, -0.2f, 50));
  EXPECT_FALSE(Drawn(image, 0.2f, 50));
  EXPECT_FALSE(Drawn(image, 3.5f, 50));
}

TEST_F(MeshRevealTest, ARevealPropertyLeavesOutTheTrianglesPastIt) {
  shared->SetRevealProperty("_MyTime");
  MeshRenderer& strip = AddStrip(0);
  strip.material().SetFloat("_MyTime", 0.3f);
  // Quads 0, 1 and 2 start at 0, 0.125 and 0.25, and quad 3 starts at 0.375, past 0.3. Three quads
  // of six indices make 18.
  EXPECT_EQ(strip.MakeDrawRequest()->indexCount, std::optional<std::size_t>(18));
  const Image image = RenderAndRead();
  // Both probes lie in the last submitted quad, x -2 to -1. The cut at 0.3 is x = -1.6, so the
  // shader must still discard the rest of that quad.
  EXPECT_TRUE(Drawn(image, -1.7f, 50));
  EXPECT_FALSE(Drawn(image, -1.4f, 50));
}

TEST_F(MeshRevealTest, EachRendererKeepsItsOwnProgressAndTheSharedMaterialKeepsZero) {
  shared->SetFloat("_MyTime", 0);
  MeshRenderer& upper = AddStrip(2);
  MeshRenderer& lower = AddStrip(-2);
  // A progress of 0.25 cuts the upper strip at x = -2 and 0.75 cuts the lower one at x = 2; the
  // probes sit half a unit to each side.
  upper.material().SetFloat("_MyTime", 0.25f);
  lower.material().SetFloat("_MyTime", 0.75f);
  const Image image = RenderAndRead();
  // Row 70 is y = 2, row 30 is y = -2.
  EXPECT_TRUE(Drawn(image, -2.5f, 70));
  EXPECT_FALSE(Drawn(image, -1.5f, 70));
  EXPECT_TRUE(Drawn(image, 1.5f, 30));
  EXPECT_FALSE(Drawn(image, 2.5f, 30));
  EXPECT_EQ(shared->GetFloat("_MyTime"), 0);
  EXPECT_EQ(upper.sharedMaterial(), shared);
}

TEST_F(MeshRevealTest, UpdatedMeshIsDrawnAsUpdated) {
  MeshRenderer& strip = AddStrip(0);
  strip.material().SetFloat("_MyTime", 1);
  // Draws the mesh once before the edit, so that the second render has to pick up changed
  // positions rather than see them for the first time.
  RenderAndRead();
  // Move every vertex up by 3 units: the old place goes blank.
  std::vector<Vec3> moved = strip.mesh->positions();
  for (Vec3& p : moved) p.y += 3;
  strip.mesh->SetPositions(std::move(moved));
  const Image image = RenderAndRead();
  EXPECT_FALSE(Drawn(image, 0, 50));
  EXPECT_TRUE(Drawn(image, 0, 80));
}

TEST_F(MeshRevealTest, MismatchedOrEmptyMeshesDrawNothing) {
  MeshRenderer& strip = AddStrip(0);
  strip.material().SetFloat("_MyTime", 1);
  strip.mesh->Clear();
  // An empty mesh counts as valid, so drawing must cope with having no indices, and below with
  // having no mesh at all.
  EXPECT_TRUE(strip.mesh->IsValid());
  EXPECT_FALSE(Drawn(RenderAndRead(), 0, 50));
  strip.mesh = nullptr;
  EXPECT_FALSE(Drawn(RenderAndRead(), 0, 50));
}

TEST(MeshTest, ValidityChecksSizesAndIndices) {
  Mesh mesh;
  mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.SetIndices({0, 1, 2});
  EXPECT_TRUE(mesh.IsValid());
  // With three vertices the highest usable index is 2.
  mesh.SetIndices({0, 1, 3});
  EXPECT_FALSE(mesh.IsValid());
  // Two indices do not make a whole triangle.
  mesh.SetIndices({0, 1});
  EXPECT_FALSE(mesh.IsValid());
  // Good indices are put back so that the two fractions for three vertices are the only mismatch;
  // the fractions are likewise mended before the UVs are tried.
  mesh.SetIndices({0, 1, 2});
  mesh.SetFractions({0, 1});
  EXPECT_FALSE(mesh.IsValid());
  mesh.SetFractions({0, 0.5f, 1});
  mesh.SetUvs({{0, 0}});
  EXPECT_FALSE(mesh.IsValid());
}

TEST(MeshTest, LocalBoundsEncloseThePositions) {
  Mesh mesh;
  // Without positions the result is the default box, not one with inverted limits.
  EXPECT_EQ(mesh.LocalBounds(), BoundingBox{});
  mesh.SetPositions({{1, -2, 0}, {-3, 4, 1}, {0, 0, -1}});
  EXPECT_EQ(mesh.LocalBounds(), (BoundingBox{{-3, -2, -1}, {1, 4, 1}}));
}

struct FractionCase {
  const char* name;
  float from, to;
  BoundingBox expected;  // all zero: none
};

class BoundsOfFractionsTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(BoundsOfFractionsTest, HoldsTheTrianglesThatReachIntoTheRange) {
  // Eight quads from x = -4 to 4: quad i spans fractions i/8..(i+1)/8 and x -4+i..-3+i.
  EXPECT_EQ(Strip(8)->BoundsOfFractions(GetParam().from, GetParam().to), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, BoundsOfFractionsTest,
    ::testing::Values(FractionCase{"inside_two_quads", 0.3f, 0.4f, {{-2, -0.5f, 0}, {0, 0.5f, 0}}},
                      FractionCase{"on_a_shared_edge", 0.5f, 0.5f, {{-1, -0.5f, 0}, {1, 0.5f, 0}}},
                      FractionCase{"the_start", 0, 0, {{-4, -0.5f, 0}, {-3, 0.5f, 0}}},
                      FractionCase{"all_of_it", 0, 1, {{-4, -0.5f, 0}, {4, 0.5f, 0}}},
                      FractionCase{"past_the_end", 1.5f, 2, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MeshTest, IndexCountUpToEndsWithTheLastTriangleThatReachesTheFraction) {
  // At 0.5 quad 4 counts too because it starts exactly there: five quads of six indices make 30.
  // Below 0 nothing is reached, and above 1 the count stays at 48.
  const auto strip = Strip(8);  // two triangles per quad, quad i from fraction i/8
  for (const auto& [fraction, count] :
       std::vector<std::pair<float, std::size_t>>{{-1, 0}, {0, 6}, {0.3f, 18}, {0.5f, 30}, {1, 48}, {2, 48}})
    EXPECT_EQ(strip->IndexCountUpTo(fraction), count) << "up to " << fraction;
}

TEST(MeshTest, WithoutFractionsEveryTriangleIsAtZero) {
  Mesh mesh;
  mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.SetIndices({0, 1, 2});
  EXPECT_EQ(mesh.BoundsOfFractions(0, 0.5f), (BoundingBox{{0, 0, 0}, {1, 1, 0}}));
  EXPECT_EQ(mesh.BoundsOfFractions(0.5f, 1), BoundingBox{});
}

::testing::AssertionResult Within(IntRect inner, IntRect rect, IntRect outer) {
  // A union with a rectangle leaves that rectangle unchanged only if it already holds the other,
  // so the two comparisons test inner within rect and rect within outer.
  if (Union(inner, rect) == rect && Union(rect, outer) == outer) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height
         << ") does not hold (" << inner.x << ", " << inner.y << ", " << inner.width << " x " << inner.height
         << ") or is not inside (" << outer.x << ", " << outer.y << ", " << outer.width << " x "
         << outer.height << ")";
}

// RenderChangedPart against a whole render of the same scene by a second camera, step by step.
class RenderChangedPartTest : public MeshRevealTest {
 protected:
  RenderChangedPartTest() {
    // The base constructor has already made the shared material, so strips added later copy the
    // reveal property into their instances.
    shared->SetRevealProperty("_MyTime");
    camera->backgroundColor = {0, 0, 0, 0};
    GameObject& object = engine.activeScene().CreateObject("reference camera");
    object.transform().localPosition = {0, 0, -10};
    reference = &object.AddComponent<Camera>();
    // Five units above and below the centre fill the 100 pixel target at 10 pixels per unit, the
    // scale the tests' pixel numbers assume.
    reference->orthographicSize = 5;
    reference->backgroundColor = {0, 0, 0, 0};
    // The reference draws only when the comparison asks it to.
    reference->renderEveryFrame = false;
    reference->targetTexture = RenderTexture::Create({.width = 100, .height = 100});
  }

  // Renders the changed part and checks that the target then holds what a whole render gives.
  IntRect RenderPartAndCompare() {
    // The target keeps its old pixels outside the returned rectangle. Comparing complete images
    // therefore also catches a rectangle that is too small, since stale pixels would be left
    // around it.
    const IntRect changed = camera->RenderChangedPart();
    reference->Render();
    const Image part = graphics::ReadPixels(*target), whole = graphics::ReadPixels(*reference->targetTexture);
    EXPECT_TRUE(part.pixels == whole.pixels) << "the partial render differs from a whole one";
    return changed;
  }

  Camera* reference = nullptr;
};

TEST_F(RenderChangedPartTest, RedrawsOnlyTheNewPartOfARevealedStrip) {
  MeshRenderer& strip = AddStrip(0);
  strip.material().SetFloat("_MyTime", 0.25f);
  EXPECT_EQ(RenderPartAndCompare(), (IntRect{0, 0, 100, 100})) << "the first render draws all of it";
  EXPECT_TRUE(RenderPartAndCompare().empty()) << "nothing changed";
  // 0.25 -> 0.5 changes the quads at x -2..0 (pixels 30..50, rows 45..55); the quads that only touch
  // those fractions (x -3..1) may come too, and a pixel or two of rounding on each side.
  const IntRect changes{30, 45, 20, 10}, atMost{17, 43, 47, 14};
  strip.material().SetFloat("_MyTime", 0.5f);
  EXPECT_TRUE(Within(changes, RenderPartAndCompare(), atMost));
  // Back down: the same part again.
  strip.material().SetFloat("_MyTime", 0.25f);
  EXPECT_TRUE(Within(changes, RenderPartAndCompare(), atMost));
}

TEST_F(RenderChangedPartTest, CoversTheOldAndNewPlaceOfWhatElseChanged) {
  MeshRenderer& strip = AddStrip(-3);
  strip.material().SetFloat("_MyTime", 1);
  SpriteRenderer& sprite = AddSprite(kRed, {1, 1, 0});
  RenderPartAndCompare();
  sprite.gameObject().transform().localPosition.x += 2;  // pixels 55..65 to 75..85
  const IntRect moved = RenderPartAndCompare();
  // The old and new places together span x 55 to 85 and y 55 to 65; one pixel of margin on each
  // side gives 54, 54, 32 by 12.
  EXPECT_EQ(moved, (IntRect{54, 54, 32, 12}));
  // The strip covers pixels 10 to 90, so a change of colour has to reach both of its ends.
  strip.material().SetColor("_Color", {0, 1, 0, 1});  // not the reveal value: the whole strip
  const IntRect recoloured = RenderPartAndCompare();
  EXPECT_LE(recoloured.x, 10);
  EXPECT_GE(recoloured.xMax(), 90);
}

TEST_F(RenderChangedPartTest, CoversEveryDrawWhenTheViewOrTheDrawsChangeAndAllWhenToldTo) {
  MeshRenderer& strip = AddStrip(0);
  strip.material().SetFloat("_MyTime", 1);
  RenderPartAndCompare();
  // The strip, pixels 10..90 and rows 45..55, moves to 0..80.
  camera->gameObject().transform().localPosition.x += 1;
  // The reference has to follow every change to the camera, here the move and below the
  // background, or the images would differ for that reason alone.
  reference->gameObject().transform().localPosition.x += 1;
  EXPECT_TRUE(Within({0, 45, 90, 10}, RenderPartAndCompare(), {0, 43, 93, 14})) << "the camera moved";
  // A sprite at pixels 15..25, rows 65..75, and the strip where it is.
  AddSprite(kGreen, {-2, 2, 0});
  // The strip's x 0 to 80 and rows 45 to 55 joined with the sprite's rows 65 to 75 give 80 by 30.
  EXPECT_TRUE(Within({0, 45, 80, 30}, RenderPartAndCompare(), {0, 43, 83, 34})) << "one more draw";
  camera->ForgetLastRender();
  EXPECT_EQ(RenderPartAndCompare(), (IntRect{0, 0, 100, 100})) << "forgotten";
  camera->backgroundColor = {0, 0, 1, 1};
  reference->backgroundColor = {0, 0, 1, 1};
  EXPECT_EQ(RenderPartAndCompare(), (IntRect{0, 0, 100, 100})) << "another clear";
}

}  // namespace
}  // namespace pb::testing
