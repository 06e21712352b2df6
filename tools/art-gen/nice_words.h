#pragma once
// The praise words shown when a path is finished: bold rounded lettering with a colourful gradient, a
// white outline and a soft shadow on a transparent background, and nice_words/nice_words.json.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/art-gen/pencil_styles.h"

namespace pb::art_gen {

struct NiceWordSource {
  std::string text;
  std::string file;
  Colour top, bottom;  // the fill's gradient
};

const std::vector<NiceWordSource>& NiceWords();

inline constexpr double kNiceWordFontSize = 96;
// Shown in the world over the picture: a long word is about three world units wide.
inline constexpr double kNiceWordPixelsPerUnit = 140;

std::optional<std::string> GenerateNiceWords(const std::filesystem::path& font,
                                             const std::filesystem::path& folder);

}  // namespace pb::art_gen
