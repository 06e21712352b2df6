#pragma once
// An interface image: a sprite (a rectangle of a texture) stretched over the element's rectangle, tinted
// by `color`, optionally sliced into nine parts (corners kept, edges and centre stretched: rounded
// panels) and optionally filled only in part (progress bars, radial timers). No sprite: a plain rectangle
// of `color`.
#include <memory>

#include "platform/render/geometry_types.h"
#include "platform/ui/ui_graphic.h"

namespace pb {

class Texture;

enum class ImageFill {
  none,        // the whole image
  horizontal,  // from the left edge to fillAmount of the width
  radial,      // a pie clockwise from twelve o'clock, fillAmount of a full turn
};

// Slice borders in texture pixels (left, bottom, right, top); all zero: no slicing.
struct SliceBorders {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  friend constexpr bool operator==(SliceBorders, SliceBorders) = default;
};

class UIImageElement final : public UIGraphic {
 public:
  std::shared_ptr<Texture> texture;
  IntRect spriteRect{};  // in texture pixels from the lower-left; empty: the whole texture
  SliceBorders border;
  // Canvas units per texture pixel of the slice borders (2: the corners show twice as large).
  float borderScale = 1;
  ImageFill fillMethod = ImageFill::none;
  float fillAmount = 1;  // 0..1 (values outside are clamped)

 protected:
  const Texture* mainTexture() const override { return texture.get(); }
  void BuildMesh(UIMeshBuilder& builder, const Rect& localRect) override;
  bool GeometryKeyChanged() override;

 private:
  struct Key {
    const Texture* texture = nullptr;
    IntRect spriteRect{};
    SliceBorders border;
    float borderScale = 1;
    ImageFill fillMethod = ImageFill::none;
    float fillAmount = 1;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key CurrentKey() const;
  Key _builtKey;
};

}  // namespace pb
