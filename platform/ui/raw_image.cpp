/*
 * Builds one quad and remembers its uvRect to detect later changes.
 */
#include "platform/ui/raw_image.h"

namespace pb {

void RawImage::BuildMesh(UIMeshBuilder& builder, const Rect& localRect) {
  _builtUv = uvRect;
  builder.AddQuad(localRect, uvRect);
}

bool RawImage::GeometryKeyChanged() { return uvRect != _builtUv; }

}  // namespace pb
