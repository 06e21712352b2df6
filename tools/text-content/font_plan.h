#pragma once
// Which font subsets the game ships and which faces each language's style chains together.
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/vantor/localized_strings.h"
#include "services/localize_style_configs.h"

namespace pb::text_content {

struct CodePointRange {
  char32_t first;
  char32_t last;  // inclusive
};

// One subset font file written under fonts/ of the content folder.
struct SubsetFace {
  std::string fileName;                // e.g. "latin-cyrillic-regular.ttf"
  std::filesystem::path source;        // the installed font (or collection) it is cut from
  int fontNumber = 0;                  // the face inside a collection
  std::vector<std::string> languages;  // table languages whose texts it holds
  std::vector<CodePointRange> blocks;  // characters it holds whatever the texts say
};

// The faces of one language's style, each a SubsetFace::fileName, tried in order.
struct StyleFaces {
  std::vector<std::string> regular;
  std::vector<std::string> bold;
};

struct FontPlan {
  std::vector<SubsetFace> faces;
  std::array<StyleFaces, kLocalizeStyleLanguages.size()> styles;  // in kLocalizeStyleLanguages order
};

// Where the installed fonts are: NotoSans-Regular.ttf and -Bold.ttf in `notoSansFolder`,
// NotoSansCJK-Regular.ttc and -Bold.ttc (faces 0 Japanese, 1 Korean, 2 Simplified Chinese) in `cjkFolder`.
FontPlan ShippedFontPlan(const std::filesystem::path& notoSansFolder, const std::filesystem::path& cjkFolder);

// Every character the face must hold: its blocks, every character of its languages' texts, the level
// label and the reaction phrases. Line breaks are layout, not glyphs, and are left out.
std::set<char32_t> FaceCodePoints(const SubsetFace& face, const LocalizedStrings& strings);

// The characters as a fontTools unicodes file: one hex code point or range per line, ascending.
std::string UnicodesFileText(const std::set<char32_t>& codePoints);

}  // namespace pb::text_content
