/*
 * Gives an element its default single draw. CollectDraws asks CurrentMesh for the mesh, which
 * calls BuildMesh again only if the rectangle, the derived class's key or the dirty flag demands
 * it; colour, material and texture are read on every call.
 */
#include "platform/ui/ui_graphic.h"

#include <cassert>

#include "platform/game_object.h"
#include "platform/render/mesh.h"
#include "platform/ui/rect_transform.h"

namespace pb {

UIGraphic::UIGraphic() : _mesh(std::make_unique<Mesh>()) {}
UIGraphic::~UIGraphic() = default;

RectTransform& UIGraphic::rectTransform() const {
  RectTransform* element = gameObject().GetComponent<RectTransform>();
  assert(element && "an interface element needs a RectTransform on its object");
  return *element;
}

bool UIGraphic::HitTest(Vec2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

void UIGraphic::CollectDraws(std::vector<UIDraw>& draws) {
  draws.push_back({&CurrentMesh(), material.get(), mainTexture(), color});
}

void UIGraphic::BuildMesh(UIMeshBuilder& builder, const Rect& localRect) {
  builder.AddQuad(localRect, {0, 0, 1, 1});
}

Mesh& UIGraphic::CurrentMesh() {
  const Rect localRect = rectTransform().rect();
  // Called on its own line so that || cannot skip it: an override may update its stored values
  // during the call.
  const bool keyChanged = GeometryKeyChanged();
  if (_geometryDirty || keyChanged || localRect != _builtRect) {
    _builder.Clear();
    BuildMesh(_builder, localRect);
    _builder.WriteTo(*_mesh);
    _builtRect = localRect;
    _geometryDirty = false;
    ++_meshBuilds;
  }
  return *_mesh;
}

}  // namespace pb
