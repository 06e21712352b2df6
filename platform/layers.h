#pragma once
// The rendering layers by name. Cameras see layers through a mask of their indices.
#include <string_view>

namespace pb {

namespace layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Coloring = 8;  // what the erasing camera renders into the drawing texture
constexpr int Level = 9;     // what the screenshot cameras photograph
}  // namespace layers

// -1 for a name that is not a layer.
constexpr int NameToLayer(std::string_view name) {
  if (name == "Default") return layers::Default;
  if (name == "UI") return layers::UI;
  if (name == "Coloring") return layers::Coloring;
  if (name == "Level") return layers::Level;
  return -1;
}

}  // namespace pb
