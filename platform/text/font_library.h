#pragma once
// The fonts of the content folder, each file face loaded once and shared by every label.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/font_chain.h"

namespace pb {

struct FontFileFace {
  std::string file;  // relative to the content folder: "fonts/latin-cyrillic-regular.ttf"
  int index = 0;
};

class FontLibrary {
 public:
  explicit FontLibrary(std::filesystem::path contentFolder);

  // The face, or null when the file is missing or broken (logged on the first request only).
  std::shared_ptr<const Font> Load(std::string_view file, int index);
  // The faces that load, in the given order.
  FontChain Chain(const std::vector<FontFileFace>& faces);

  const std::filesystem::path& contentFolder() const { return _contentFolder; }

 private:
  std::filesystem::path _contentFolder;
  std::map<std::pair<std::string, int>, std::shared_ptr<const Font>, std::less<>> _faces;  // null: failed
};

}  // namespace pb
