#pragma once
// Reading the generated content back in the tests: the built content folder, its JSON lists and PNGs.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/render/png.h"

namespace pb::art_gen::testing {

inline std::filesystem::path ContentFolder() { return PB_CONTENT_DIR; }

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
  const std::optional<std::string> text = files::ReadWholeFile(file);
  EXPECT_TRUE(text) << "missing " << file;
  return nlohmann::json::parse(text.value_or("null"), nullptr, false);
}

inline std::optional<Image> ReadImage(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = files::ReadWholeFile(file);
  if (!bytes) {
    ADD_FAILURE() << "missing " << file;
    return std::nullopt;
  }
  std::string error;
  std::optional<Image> image = DecodePng(*bytes, error);
  if (!image) ADD_FAILURE() << file << ": " << error;
  return image;
}

// How many pixels are at least this opaque.
inline int CountOpaque(const Image& image, int minimumAlpha = 128) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += image.Pixel(x, y).a >= minimumAlpha ? 1 : 0;
  }
  return count;
}

// True when nothing is drawn on the image's outermost pixels: the picture is not cut off.
inline bool ClearBorder(const Image& image) {
  for (int x = 0; x < image.width; ++x) {
    if (image.Pixel(x, 0).a != 0 || image.Pixel(x, image.height - 1).a != 0) return false;
  }
  for (int y = 0; y < image.height; ++y) {
    if (image.Pixel(0, y).a != 0 || image.Pixel(image.width - 1, y).a != 0) return false;
  }
  return true;
}

}  // namespace pb::art_gen::testing
