#pragma once
// What a text label is drawn with: a chain of font faces and a label material. The text styles choose
// one of each per language.
#include <string>
#include <vector>

#include "platform/math.h"

namespace pb {

// One face of a font file (a collection holds several; a plain font file has only index 0).
struct FontFace {
  std::string file;
  int index = 0;
  friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Faces tried in order for each character: the language's own face first, then the fallbacks.
// Bold labels use boldFaces (the regular chain when the file gives none).
struct FontAsset {
  std::vector<FontFace> faces;
  std::vector<FontFace> boldFaces;
  friend bool operator==(const FontAsset&, const FontAsset&) = default;
};

// How a label is painted; sizes are pixels at a 48 px font size and scale with it.
// The defaults draw plain white regular text with no outline and no shadow.
struct LabelMaterial {
  Color faceColor = Color::White();
  Color outlineColor = Color::Black().WithAlpha(0);
  float outlineWidth = 0;
  Color shadowColor = Color::Black().WithAlpha(0);
  Vec2 shadowOffset{};  // x to the right, y downwards
  bool bold = false;
  friend bool operator==(const LabelMaterial&, const LabelMaterial&) = default;
};

}  // namespace pb
