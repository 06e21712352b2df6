/*
 * Reads font files below the content folder and keeps one result per pair of file and face index.
 * Chain goes through Load for each entry, so chains that name the same face share one Font.
 */
#include "platform/text/font_library.h"

#include <optional>

#include "platform/error_log.h"
#include "platform/files.h"

namespace pb {

FontLibrary::FontLibrary(std::filesystem::path contentFolder) : _contentFolder(std::move(contentFolder)) {}

std::shared_ptr<const Font> FontLibrary::Load(std::string_view file, int index) {
  std::pair<std::string, int> key{std::string(file), index};
  if (auto found = _faces.find(key); found != _faces.end()) return found->second;
  std::shared_ptr<const Font> font;
  if (std::optional<std::string> bytes = files::ReadWholeFile(_contentFolder / key.first)) {
    font = Font::Load(std::move(*bytes), index, key.first);
  } else {
    LogError("Font '" + key.first + "' not found in " + _contentFolder.string());
  }
  // Failures are stored as well, so a missing or broken file is not read from disk again.
  _faces.emplace(std::move(key), font);
  return font;
}

FontChain FontLibrary::Chain(const std::vector<FontFileFace>& faces) {
  std::vector<std::shared_ptr<const Font>> loaded;
  loaded.reserve(faces.size());
  for (const FontFileFace& face : faces) loaded.push_back(Load(face.file, face.index));
  return FontChain(std::move(loaded));
}

}  // namespace pb
