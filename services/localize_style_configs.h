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

#include "platform/text/font_asset.h"

namespace pb {

// Entry i of LocalizeStyleConfigs::LocalizationStyles is the style of language i.
inline constexpr std::array<std::string_view, 10> kLocalizeStyleLanguages = {"en", "ru", "de", "fr", "es",
                                                                             "it", "pt", "ja", "zh", "ko"};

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
