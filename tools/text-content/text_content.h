#pragma once
// The build step for the game's texts: the font subsets every language needs, their licence and the
// text-style file, all written under the content folder.
#include <filesystem>

namespace pb::text_content {

struct TextContentSettings {
  std::filesystem::path stringsFile;        // the authored string table (data/text/strings.json)
  std::filesystem::path contentFolder;      // writes fonts/ and text/localize_styles.json here
  std::filesystem::path workFolder;         // scratch files: the character list of each subset
  std::filesystem::path python;             // the interpreter that runs fontTools' subsetter
  std::filesystem::path notoSansFolder;     // NotoSans-Regular.ttf, NotoSans-Bold.ttf
  std::filesystem::path cjkFolder;          // NotoSansCJK-Regular.ttc, NotoSansCJK-Bold.ttc
  std::filesystem::path notoSansCopyright;  // the packages' copyright files, for the licence
  std::filesystem::path cjkCopyright;
};

// Everything or nothing useful: false (with the reasons logged) when the table is not clean, a subset
// fails or a file cannot be written. The same inputs always give the same bytes.
bool GenerateTextContent(const TextContentSettings& settings);

}  // namespace pb::text_content
