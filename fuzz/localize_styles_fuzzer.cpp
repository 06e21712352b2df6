// libFuzzer target: any bytes as the text styles file. The reader never throws; a style it keeps names
// faces inside the content folder, has a bold chain, and paints with colours from 0 to 1.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "services/localize_style_configs.h"

namespace {

// Walks the path one segment at a time and refuses a segment that is exactly "..": "a/../b.ttf"
// fails at its second segment, while "a..b/c.ttf" passes.
bool IsInsideContent(const std::string& file) {
  if (file.empty() || file.front() == '/') return false;
  // The bound includes size() so that the empty segment after a trailing slash is visited; substr
  // accepts that position but throws past it. After the last segment, start is size() + 1 and the
  // loop ends.
  for (std::size_t start = 0; start <= file.size();) {
    const std::size_t end = std::min(file.find('/', start), file.size());
    if (std::string_view(file).substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsColour(pb::Color colour) {
  // The range test is negated as a whole so that NaN fails too: a comparison with NaN is false, so
  // "channel < 0 || channel > 1" would let it through.
  for (const float channel : {colour.r, colour.g, colour.b, colour.a})
    if (!(channel >= 0 && channel <= 1)) return false;
  return true;
}

void RequireSoundMaterial(const pb::LabelMaterial& material) {
  PB_FUZZ_REQUIRE(IsColour(material.faceColor) && IsColour(material.outlineColor) &&
                  IsColour(material.shadowColor));
  // Infinity satisfies >= 0, hence the separate finiteness test.
  PB_FUZZ_REQUIRE(std::isfinite(material.outlineWidth) && material.outlineWidth >= 0);
  PB_FUZZ_REQUIRE(std::isfinite(material.shadowOffset.x) && std::isfinite(material.shadowOffset.y));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pb::LocalizeStyleConfigs configs =
      pb::LoadLocalizeStyleConfigs(pb::fuzz::AsText(data, size), "text/localize_styles.json");
  for (const pb::LocalizationStyleConfig& style : configs.LocalizationStyles) {
    if (style.IsEmpty()) continue;
    PB_FUZZ_REQUIRE(!style.fontAsset.boldFaces.empty());
    for (const auto* chain : {&style.fontAsset.faces, &style.fontAsset.boldFaces}) {
      for (const pb::FontFace& face : *chain) PB_FUZZ_REQUIRE(IsInsideContent(face.file) && face.index >= 0);
    }
    RequireSoundMaterial(style.headerMat);
    RequireSoundMaterial(style.descMat);
  }
  return 0;
}
