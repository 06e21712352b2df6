#pragma once
// The whole picture rasterised with cairo as the SVG paints it: every shape's fill and then its stroke,
// in document order, in the shapes' own colours. Used for icons and avatars, and as the reference a
// played level is compared with.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/level-import/svg_picture.h"

namespace pb::level_import {

struct PictureImage {
  Box region;  // the part of the picture (in its own coordinates) that fills the image
  int width = 0;
  int height = 0;
  std::optional<Rgb> background;  // transparent when empty
};

// The viewBox, fitted into a width x height image and centred (a non-square picture gets margins).
PictureImage FitViewBox(const SvgPicture& picture, int width, int height);

// Writes the picture as a PNG file; an error message when cairo fails or the image is empty.
std::optional<std::string> RenderPicturePng(const SvgPicture& picture, const PictureImage& image,
                                            const std::filesystem::path& file);

}  // namespace pb::level_import
