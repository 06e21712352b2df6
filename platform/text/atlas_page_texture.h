#pragma once
// The GPU copy of one atlas page: an R8 texture whose rows are refreshed from the page image in place,
// so quads that hold the texture see glyphs added later.
#include <memory>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace pb::detail {

class AtlasPageTexture final : public Texture {
 public:
  static std::shared_ptr<AtlasPageTexture> Create(const Image& page);
  // Uploads image rows [firstRow, endRow) (top row first, as in the image).
  void UpdateRows(const Image& page, int firstRow, int endRow);

 private:
  explicit AtlasPageTexture(PixelSize size);
};

}  // namespace pb::detail
