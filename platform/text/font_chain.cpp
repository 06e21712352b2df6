/*
 * Looks characters up in an ordered list of faces; the constructor drops nulls, so every lookup
 * can dereference its entries, and a returned face index counts only the faces that were kept.
 */
#include "platform/text/font_chain.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace pb {

FontChain::FontChain(std::vector<std::shared_ptr<const Font>> faces) : _faces(std::move(faces)) {
  std::erase(_faces, nullptr);
}

ChainGlyph FontChain::Find(char32_t codePoint) const {
  if (_faces.empty()) return {};
  for (std::size_t i = 0; i < _faces.size(); ++i) {
    if (const int glyph = _faces[i]->GlyphIndex(codePoint); glyph != 0) return {static_cast<int>(i), glyph};
  }
  return {0, _faces.front()->GlyphIndex(kReplacementCharacter)};
}

FontVerticalMetrics FontChain::VerticalMetrics(float pixelSize) const {
  if (_faces.empty()) return {};
  return _faces.front()->VerticalMetrics(pixelSize);
}

}  // namespace pb
