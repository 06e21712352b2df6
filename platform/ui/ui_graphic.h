#pragma once
// The base of every drawable interface element (images, raw images, text labels).
//
// Each element hands the canvas one or more draws: a mesh in the element's own units (those of
// RectTransform::rect(), z 0), a material, a texture and a colour. The canvas places the mesh with the
// element's RectTransform::LocalToScreenMatrix(), multiplies the colour's alpha by the groups' alpha
// (canvas_group.h) and draws with alpha blending, so moving, scaling, scrolling, tinting and fading an
// element never rebuilds its mesh. Derived classes rebuild their mesh only when what it depends on
// changes (MeshFor below does that bookkeeping for the simple case).
//
// Shader contract for UI materials: the renderer's usual one (platform/render/README.md): a_position,
// a_uv; u_matrix maps own units to clip space; _MainTex is the draw's texture; _Color is the material's
// "_Color" (white when unset) × the draw's colour × the groups' alpha (alpha only).
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/ui_mesh_builder.h"
#include "platform/ui/ui_rect.h"

namespace pb {

class Material;
class Mesh;
class RectTransform;
class Texture;

struct UIDraw {
  Mesh* mesh = nullptr;
  const Material* material = nullptr;  // null: the canvas's default (texture × "_Color")
  const Texture* texture = nullptr;    // "_MainTex"; null: the material's own, else white
  Color color = Color::White();        // multiplies "_Color"
};

class UIGraphic : public Component {
 public:
  UIGraphic();
  ~UIGraphic() override;

  Color color = Color::White();
  // False: the pointer passes through this element to whatever is below it.
  bool raycastTarget = true;
  // Null: the canvas's default material.
  std::shared_ptr<Material> material;

  // The RectTransform on the same object; asserts when there is none.
  RectTransform& rectTransform() const;

  // Whether a point in target pixels hits the element: on its (possibly turned) rectangle, edges included.
  virtual bool HitTest(Vec2 screenPoint) const;

  // Appends the element's draws, back first. The default: one draw of the mesh that BuildMesh fills,
  // with `material`, mainTexture() and `color`.
  virtual void CollectDraws(std::vector<UIDraw>& draws);

  // Forces the next draw to rebuild the mesh (for state that BuildMesh reads but GeometryKeyChanged
  // does not compare).
  void SetGeometryDirty() { _geometryDirty = true; }
  // Times the default mesh has been built (lets tests see that unchanged geometry is kept).
  int meshBuilds() const { return _meshBuilds; }

 protected:
  // The texture the default draw binds as "_MainTex".
  virtual const Texture* mainTexture() const { return nullptr; }
  // Fills the element's triangles for its rectangle (own units, relative to the pivot). The default: one
  // quad over the rectangle with uv 0..1.
  virtual void BuildMesh(UIMeshBuilder& builder, const Rect& localRect);
  // Whether something BuildMesh depends on (besides the rectangle, always compared) changed since the
  // last build; a derived class keeps its own copy of the last values.
  virtual bool GeometryKeyChanged() { return false; }

  // The default mesh, rebuilt when the rectangle, the key or the dirty flag says so.
  Mesh& CurrentMesh();

 private:
  std::unique_ptr<Mesh> _mesh;
  UIMeshBuilder _builder;
  Rect _builtRect{};
  bool _geometryDirty = true;
  int _meshBuilds = 0;
};

}  // namespace pb
