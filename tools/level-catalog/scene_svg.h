#pragma once
// A large picture composed of several OpenMoji pictures: each picture's drawing, moved and scaled into
// its place, in one SVG document that the importer reads like any other.
#include <string>
#include <string_view>
#include <vector>

#include "tools/level-catalog/selection.h"

namespace pb::level_catalog {

inline constexpr double kSceneSide = 144;  // the scene's viewBox is 0 0 144 144

struct PlacedPicture {
  ScenePiece piece;
  std::string svgText;  // the picture's own document
};

struct SceneSvg {
  std::string text;
  std::string error;  // names the picture that could not be read
};

// Pictures later in the list are drawn over earlier ones. Each picture's viewBox is scaled to the piece's
// size (its width) with its top left corner at the piece's place.
SceneSvg ComposeScene(const std::vector<PlacedPicture>& pictures);

}  // namespace pb::level_catalog
