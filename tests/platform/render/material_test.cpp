// Material properties and the shared-material / per-renderer-instance split.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// Checks that material properties can be reached by name or by the id derived from it, and that a
// renderer draws either with a shared material or with its own copy. The first tests use a bare
// material; the later ones put a sprite renderer in an engine's scene. There, asking for
// material() switches drawing from the shared material to the copy, and setting a shared material
// switches it back.
TEST(MaterialTest, PropertyIdsAreStablePerNameAndDistinctAcrossNames) {
  const int first = Material::PropertyToID("_MinPos");
  EXPECT_EQ(Material::PropertyToID("_MinPos"), first);
  EXPECT_NE(Material::PropertyToID("_MaxPos"), first);
  EXPECT_NE(Material::PropertyToID("_minpos"), first);
  EXPECT_EQ(Material::PropertyName(first), "_MinPos");
}

TEST(MaterialTest, StoresEachKindByIdOrNameAndKeepsUnknownNames) {
  // There is no shader here, so storing a value cannot depend on a shader declaring the property.
  Material material(nullptr);
  material.SetFloat("_MyTime", 0.25f);
  material.SetVector(Material::PropertyToID("_MinPos"), {0.1f, 0.2f, 0, 0});
  material.SetColor("_CurrentColor", {1, 0.5f, 0.25f, 1});
  material.SetFloat("_NotInAnyShader", 3);
  EXPECT_EQ(material.GetFloat(Material::PropertyToID("_MyTime")), 0.25f);
  EXPECT_EQ(material.GetVector("_MinPos"), (Vec4{0.1f, 0.2f, 0, 0}));
  EXPECT_EQ(material.GetColor("_CurrentColor"), (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(material.GetVector("_CurrentColor"), (Vec4{1, 0.5f, 0.25f, 1}));  // colours are vectors
  EXPECT_EQ(material.GetFloat("_NotInAnyShader"), 3);

  material.SetFloat("_MyTime", 0.75f);  // overwrites, does not add
  EXPECT_EQ(material.GetFloat("_MyTime"), 0.75f);
}

TEST(MaterialTest, AbsentOrOtherKindReadsAsZero) {
  Material material(nullptr);
  material.SetFloat("_Multiplier", 2);
  EXPECT_FALSE(material.HasProperty("_Missing"));
  EXPECT_EQ(material.GetFloat("_Missing"), 0);
  EXPECT_EQ(material.GetVector("_Multiplier"), Vec4{});
  EXPECT_EQ(material.GetColor("_Missing"), (Color{0, 0, 0, 0}));
  EXPECT_EQ(material.GetTexture("_Multiplier"), nullptr);
}

TEST(MaterialTest, TexturesAreHeldByTheMaterial) {
  TestContext();
  Material material(nullptr);
  // A weak pointer watches the texture without keeping it alive, so expiry shows exactly when the
  // material lets go.
  std::weak_ptr<Texture> watched;
  {
    auto texture = SolidTexture(kRed);
    watched = texture;
    material.SetTexture("_RenderTex", texture);
  }
  EXPECT_FALSE(watched.expired());
  // The pointer from lock() is a temporary that is gone after this statement; a named copy would
  // keep the texture alive and break the last check.
  EXPECT_EQ(material.GetTexture("_RenderTex"), watched.lock());
  material.SetTexture("_RenderTex", nullptr);
  EXPECT_TRUE(watched.expired());
}

class RendererMaterialTest : public ::testing::Test {
 protected:
  // The engine must stay declared before the renderer: members are initialised in order, and the
  // renderer reference is made from the engine's scene.
  Engine engine;
  SpriteRenderer& renderer = engine.activeScene().CreateObject("path").AddComponent<SpriteRenderer>();
  std::shared_ptr<Material> shared = std::make_shared<Material>(nullptr, "shared");
};

TEST_F(RendererMaterialTest, InstanceIsMadeOnFirstUseAndNeverWritesThrough) {
  shared->SetFloat("_MyTime", 0);
  renderer.SetSharedMaterial(shared);
  EXPECT_FALSE(renderer.hasMaterialInstance());
  EXPECT_EQ(renderer.drawingMaterial(), shared.get());

  Material& instance = renderer.material();
  EXPECT_NE(&instance, shared.get());
  EXPECT_EQ(instance.GetFloat("_MyTime"), 0);  // starts as a copy
  instance.SetFloat("_MyTime", 0.5f);
  EXPECT_EQ(&renderer.material(), &instance);  // the same instance from then on
  EXPECT_EQ(shared->GetFloat("_MyTime"), 0);
  EXPECT_EQ(renderer.sharedMaterial(), shared);
  EXPECT_EQ(renderer.drawingMaterial(), &instance);

  // Later writes to the shared material no longer reach this renderer.
  shared->SetFloat("_MyTime", 0.9f);
  EXPECT_EQ(renderer.material().GetFloat("_MyTime"), 0.5f);
}

TEST_F(RendererMaterialTest, SettingTheSharedMaterialDropsTheInstance) {
  renderer.SetSharedMaterial(shared);
  // This creates the instance that the next SetSharedMaterial has to discard; the name read at the
  // end shows that a new instance is copied from the new material.
  renderer.material().SetFloat("_MyTime", 0.5f);
  auto other = std::make_shared<Material>(nullptr, "other");
  renderer.SetSharedMaterial(other);
  EXPECT_FALSE(renderer.hasMaterialInstance());
  EXPECT_EQ(renderer.drawingMaterial(), other.get());
  EXPECT_EQ(renderer.material().name(), "other");
}

}  // namespace
}  // namespace pb::testing
