/*
 * Reads font files from the folder that the build passes in as PB_CONTENT_DIR and loads them for
 * tests.
 */
#pragma once
// The generated fonts of the build's content folder, for the text tests.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/text/font.h"

namespace pb::testing {

inline std::filesystem::path ContentFolder() { return PB_CONTENT_DIR; }

// A file that cannot be read gives an empty string, not an error.
inline std::string FontBytes(const std::string& file) {
  return files::ReadWholeFile(ContentFolder() / file).value_or(std::string{});
}

inline std::shared_ptr<const Font> LoadContentFont(const std::string& file) {
  return Font::Load(FontBytes(file), 0, file);
}

// Paths are relative to the content folder, as FontBytes joins them to it.
inline constexpr const char* kLatinRegular = "fonts/latin-cyrillic-regular.ttf";
inline constexpr const char* kLatinBold = "fonts/latin-cyrillic-bold.ttf";
inline constexpr const char* kFallbackRegular = "fonts/fallback-regular.otf";
inline constexpr const char* kChineseRegular = "fonts/chinese-regular.otf";

}  // namespace pb::testing
