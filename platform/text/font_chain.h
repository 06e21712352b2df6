#pragma once
// Faces tried in order for each character: a language's own face first, then the fallbacks.
#include <memory>
#include <vector>

#include "platform/text/font.h"

namespace pb {

// A glyph of one face of a chain; face -1 only in an empty chain.
struct ChainGlyph {
  int face = -1;
  int glyph = 0;
  friend bool operator==(const ChainGlyph&, const ChainGlyph&) = default;
};

class FontChain {
 public:
  FontChain() = default;
  // Null faces (files that failed to load) are left out.
  explicit FontChain(std::vector<std::shared_ptr<const Font>> faces);

  bool empty() const { return _faces.empty(); }
  int size() const { return static_cast<int>(_faces.size()); }
  const Font& face(int index) const { return *_faces.at(static_cast<std::size_t>(index)); }

  // The first face that has the character; when none has it, the first face's U+FFFD, else its
  // missing-glyph box, so an unknown character still takes visible room.
  ChainGlyph Find(char32_t codePoint) const;

  // Line metrics of the first face: mixing faces in one label keeps the lines evenly spaced.
  FontVerticalMetrics VerticalMetrics(float pixelSize) const;

  friend bool operator==(const FontChain&, const FontChain&) = default;

 private:
  std::vector<std::shared_ptr<const Font>> _faces;
};

}  // namespace pb
