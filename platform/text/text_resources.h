#pragma once
// What every text label of a run shares: the fonts of the content folder, one glyph atlas and the
// material that draws atlas coverage in a colour. The game registers one instance in its container;
// labels receive it when injected (or take it in their constructor).
#include <filesystem>
#include <memory>

#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"

namespace pb {

class Material;

class TextResources {
 public:
  explicit TextResources(std::filesystem::path contentFolder,
                         int atlasPageSize = GlyphAtlas::kDefaultPageSize);
  ~TextResources();
  TextResources(const TextResources&) = delete;
  TextResources& operator=(const TextResources&) = delete;

  FontLibrary& fonts() { return _fonts; }
  GlyphAtlas& atlas() { return _atlas; }

  // Draws "_Color" with the alpha scaled by the red channel of "_MainTex" (an atlas page). Needs a live
  // GraphicsContext; made again when the context it was made on is gone. Null once the shader failed (logged
  // once).
  const std::shared_ptr<Material>& GlyphMaterial();

 private:
  FontLibrary _fonts;
  GlyphAtlas _atlas;
  std::shared_ptr<Material> _glyphMaterial;
  bool _shaderFailed = false;  // logged once; not tried again
};

}  // namespace pb
