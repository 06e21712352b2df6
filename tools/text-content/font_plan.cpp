#include "tools/text-content/font_plan.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "tools/text-content/utf8.h"
#include "tools/text-content/verbatim_texts.h"

namespace pb::text_content {
namespace {

// Printable ASCII: digits, Latin letters and the punctuation every text may use.
constexpr CodePointRange kAscii{0x20, 0x7E};
// Quotes, dashes, the ellipsis, the bullet, per mille and angle quotes.
constexpr CodePointRange kGeneralPunctuation[] = {{0x2010, 0x2027}, {0x2030, 0x203A}};

std::vector<CodePointRange> LatinCyrillicBlocks() {
  std::vector<CodePointRange> blocks = {
      kAscii,
      {0x00A0, 0x017F},  // Latin-1 and Latin Extended-A: every accent of the European languages
      {0x0400, 0x045F},  // Cyrillic
      {0x20AC, 0x20AC},  // euro sign
      {0x2116, 0x2116},  // numero sign
  };
  blocks.insert(blocks.end(), std::begin(kGeneralPunctuation), std::end(kGeneralPunctuation));
  return blocks;
}

std::vector<CodePointRange> CjkBlocks() {
  std::vector<CodePointRange> blocks = {
      kAscii,
      {0x3000, 0x3011},  // ideographic space, comma, full stop, corner and lenticular brackets
      {0x30FB, 0x30FC},  // middle dot, prolonged sound mark
      {0xFF01, 0xFF20},  // full-width punctuation and digits
      {0xFF5E, 0xFF5E},  // full-width tilde
  };
  blocks.insert(blocks.end(), std::begin(kGeneralPunctuation), std::end(kGeneralPunctuation));
  return blocks;
}

void AddText(std::set<char32_t>& codePoints, std::string_view text) {
  for (char32_t c : DecodeUtf8(text)) {
    if (c != U'\n' && c != U'\r') codePoints.insert(c);
  }
}

}  // namespace

FontPlan ShippedFontPlan(const std::filesystem::path& notoSansFolder,
                         const std::filesystem::path& cjkFolder) {
  const std::vector<std::string> european = {"en", "ru", "de", "fr", "es", "it", "pt"};
  struct Weight {
    std::string source;  // as the installed files name it
    std::string suffix;  // as ours do
  };
  FontPlan plan;
  for (const Weight& weight : {Weight{"Regular", "regular"}, Weight{"Bold", "bold"}}) {
    const std::string& suffix = weight.suffix;
    const std::filesystem::path cjk = cjkFolder / ("NotoSansCJK-" + weight.source + ".ttc");
    const std::vector<SubsetFace> ownFaces = {
        {"latin-cyrillic-" + suffix + ".ttf", notoSansFolder / ("NotoSans-" + weight.source + ".ttf"), 0,
         european, LatinCyrillicBlocks()},
        {"japanese-" + suffix + ".otf", cjk, 0, {"ja"}, CjkBlocks()},
        {"korean-" + suffix + ".otf", cjk, 1, {"ko"}, CjkBlocks()},
        {"chinese-" + suffix + ".otf", cjk, 2, {"zh"}, CjkBlocks()},
    };
    // The level label in every style: two ideographs beside the digits and Latin letters.
    const SubsetFace fallback{"fallback-" + suffix + ".otf", cjk, 2, {}, {kAscii}};
    plan.faces.insert(plan.faces.end(), ownFaces.begin(), ownFaces.end());
    plan.faces.push_back(fallback);

    for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i) {
      const auto own = std::ranges::find_if(ownFaces, [&](const SubsetFace& face) {
        return std::ranges::find(face.languages, kLocalizeStyleLanguages[i]) != face.languages.end();
      });
      assert(own != ownFaces.end() && "every style language has a face of its own");
      std::vector<std::string>& chain = suffix == "bold" ? plan.styles[i].bold : plan.styles[i].regular;
      chain = {own->fileName, fallback.fileName};
    }
  }
  return plan;
}

std::set<char32_t> FaceCodePoints(const SubsetFace& face, const LocalizedStrings& strings) {
  std::set<char32_t> codePoints;
  for (const CodePointRange& block : face.blocks) {
    for (char32_t c = block.first; c <= block.last; ++c) codePoints.insert(c);
  }
  for (const std::string& language : face.languages) {
    for (const std::string& text : strings.TextsOf(language)) AddText(codePoints, text);
  }
  AddText(codePoints, kLevelLabel);
  for (std::string_view phrase : kReactionPhrases) AddText(codePoints, phrase);
  return codePoints;
}

std::string UnicodesFileText(const std::set<char32_t>& codePoints) {
  std::string text;
  char line[32];
  for (auto it = codePoints.begin(); it != codePoints.end();) {
    const char32_t first = *it;
    char32_t last = first;
    for (++it; it != codePoints.end() && *it == last + 1; ++it) last = *it;
    if (first == last) {
      std::snprintf(line, sizeof line, "%04X\n", static_cast<unsigned>(first));
    } else {
      std::snprintf(line, sizeof line, "%04X-%04X\n", static_cast<unsigned>(first),
                    static_cast<unsigned>(last));
    }
    text += line;
  }
  return text;
}

}  // namespace pb::text_content
