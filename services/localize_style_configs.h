#pragma once
// The text styles per language: which font faces a label uses and how headers and descriptions look.
//
// The file is {"format": "pencilbox-localize-styles", "version": 1, "LocalizationStyles": [ten entries]},
// each entry {"language": "en", "fontAsset": {...}, "headerMat": {...}, "descMat": {...}}, in the fixed
// order of kLocalizeStyleLanguages. Face files are named relative to the content folder ("fonts/x.ttf").
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace pb {

// Entry i of LocalizeStyleConfigs::LocalizationStyles is the style of language i.
inline constexpr std::array<std::string_view, 10> kLocalizeStyleLanguages = {"en", "ru", "de", "fr", "es",
                                                                             "it", "pt", "ja", "zh", "ko"};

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

struct LocalizationStyleConfig {
  FontAsset fontAsset;
  LabelMaterial headerMat;
  LabelMaterial descMat;

  // An empty style (no faces): what a language outside the table gets, and a broken entry.
  bool IsEmpty() const { return fontAsset.faces.empty(); }
};

struct LocalizeStyleConfigs {
  std::array<LocalizationStyleConfig, kLocalizeStyleLanguages.size()> LocalizationStyles;
};

// Parses a style file. A broken file leaves all ten entries empty; a missing, extra or broken entry is
// logged (naming `fileName`) and its slot left empty. Never throws.
LocalizeStyleConfigs LoadLocalizeStyleConfigs(std::string_view json, std::string_view fileName);

}  // namespace pb
