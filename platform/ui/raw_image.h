#pragma once
// A texture shown as it is over the element's rectangle (render textures, screenshots, avatars).
#include <memory>

#include "platform/ui/ui_graphic.h"

namespace pb {

class Texture;

class RawImage final : public UIGraphic {
 public:
  std::shared_ptr<Texture> texture;  // null: a plain rectangle of `color`
  Rect uvRect{0, 0, 1, 1};           // the part of the texture shown

 protected:
  const Texture* mainTexture() const override { return texture.get(); }
  void BuildMesh(UIMeshBuilder& builder, const Rect& localRect) override;
  bool GeometryKeyChanged() override;

 private:
  Rect _builtUv{0, 0, 1, 1};
};

}  // namespace pb
