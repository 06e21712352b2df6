#pragma once
// The picture a won classic level should show: the source SVG rendered with cairo over a rectangle of
// the game's world, as a camera looking at the level would see it. The end-to-end tests compare the
// game's own rendering with it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/level-import/svg_style.h"

namespace pb::level_catalog {

struct WorldRegion {
  double left = 0, bottom = 0, right = 0, top = 0;  // world units, y up, relative to the level's root
};

// An error message when the SVG cannot be read or the image not written.
std::optional<std::string> RenderClassicReference(std::string_view svgText, const WorldRegion& region,
                                                  int width, int height, level_import::Rgb background,
                                                  const std::filesystem::path& file);

}  // namespace pb::level_catalog
