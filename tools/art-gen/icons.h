#pragma once
// The interface's icons, rendered from OpenMoji pictures, and icons/icons.json that names them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pb::art_gen {

inline constexpr int kInterfaceIconSize = 128;

struct IconSource {
  std::string name;         // the key in icons.json; the file is <name>.png
  std::string hexcode;      // the OpenMoji picture
  bool crossedOut = false;  // a slash over it: "off"
};

const std::vector<IconSource>& InterfaceIcons();

// Draws OpenMoji's own "off" slash over a square PNG: a black line from the top-left to the bottom-right
// with a clear gap around it.
std::optional<std::string> CrossOut(const std::filesystem::path& file);

std::optional<std::string> GenerateIcons(const std::filesystem::path& openmoji,
                                         const std::filesystem::path& folder);

}  // namespace pb::art_gen
