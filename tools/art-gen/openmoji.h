#pragma once
// OpenMoji colour pictures, read from the installed package and rendered whole with the importer's
// renderer.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pb::art_gen {

// Renders color/svg/<hexcode>.svg of the package into a size x size PNG with a transparent background.
// `margin` (a fraction of the picture's width) is left free on every side. An error message when the
// picture is missing, refused by the reader or cannot be drawn.
std::optional<std::string> RenderOpenMoji(const std::filesystem::path& openmoji, std::string_view hexcode,
                                          int size, double margin, const std::filesystem::path& file);

}  // namespace pb::art_gen
