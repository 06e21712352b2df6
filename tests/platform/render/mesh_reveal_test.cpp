// Meshes with per-vertex fractions drawn through a reveal shader, with per-renderer material instances.
#include <gtest/gtest.h>

#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

constexpr const char* kRevealVertex = R"(#version 300 es
in vec3 a_position; in float a_fraction;
uniform mat4 u_matrix;
out float v_fraction;
void main() { v_fraction = a_fraction; gl_Position = u_matrix * vec4(a_position, 1.0); })";

constexpr const char* kRevealFragment = R"(#version 300 es
precision mediump float;
uniform float _MyTime; uniform vec4 _Color;
in float v_fraction; out vec4 fragColor;
void main() { if (v_fraction > _MyTime) discard; fragColor = _Color; })";

// A horizontal strip from x = -4 to 4, y -0.5..0.5, in `segments` quads; fraction 0 at the left, 1 at the
// right.
std::shared_ptr<Mesh> Strip(int segments) {
  std::vector<Vec3> positions;
  std::vector<float> fractions;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i <= segments; ++i) {
    const float fraction = static_cast<float>(i) / static_cast<float>(segments);
    const float x = -4 + 8 * fraction;
    positions.insert(positions.end(), {{x, -0.5f, 0}, {x, 0.5f, 0}});
    fractions.insert(fractions.end(), {fraction, fraction});
    if (i == 0) continue;
    const auto base = static_cast<std::uint32_t>(2 * (i - 1));
    indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetPositions(std::move(positions));
  mesh->SetFractions(std::move(fractions));
  mesh->SetIndices(std::move(indices));
  return mesh;
}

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
    renderer.mesh = Strip(8);
    renderer.SetSharedMaterial(shared);
    return renderer;
  }

  // Whether the strip at row `y` is drawn at world x (pixels: 10 per unit, x = 0 at pixel 50).
  bool Drawn(const Image& image, float worldX, int y) {
    return PixelFromBottom(image, static_cast<int>(50 + worldX * 10), y).r > 128;
  }

  std::shared_ptr<Material> shared;
};

TEST_F(MeshRevealTest, DrawsOnlyUpToTheRevealedFraction) {
  MeshRenderer& strip = AddStrip(0);
  strip.material().SetFloat("_MyTime", 0.5f);
  const Image image = RenderAndRead();
  EXPECT_TRUE(Drawn(image, -3.5f, 50));
  EXPECT_TRUE(Drawn(image, -0.2f, 50));
  EXPECT_FALSE(Drawn(image, 0.2f, 50));
  EXPECT_FALSE(Drawn(image, 3.5f, 50));
}

TEST_F(MeshRevealTest, EachRendererKeepsItsOwnProgressAndTheSharedMaterialKeepsZero) {
  shared->SetFloat("_MyTime", 0);
  MeshRenderer& upper = AddStrip(2);
  MeshRenderer& lower = AddStrip(-2);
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
  mesh.SetIndices({0, 1, 3});
  EXPECT_FALSE(mesh.IsValid());
  mesh.SetIndices({0, 1});
  EXPECT_FALSE(mesh.IsValid());
  mesh.SetIndices({0, 1, 2});
  mesh.SetFractions({0, 1});
  EXPECT_FALSE(mesh.IsValid());
  mesh.SetFractions({0, 0.5f, 1});
  mesh.SetUvs({{0, 0}});
  EXPECT_FALSE(mesh.IsValid());
}

TEST(MeshTest, LocalBoundsEncloseThePositions) {
  Mesh mesh;
  EXPECT_EQ(mesh.LocalBounds(), BoundingBox{});
  mesh.SetPositions({{1, -2, 0}, {-3, 4, 1}, {0, 0, -1}});
  EXPECT_EQ(mesh.LocalBounds(), (BoundingBox{{-3, -2, -1}, {1, 4, 1}}));
}

}  // namespace
}  // namespace pb::testing
