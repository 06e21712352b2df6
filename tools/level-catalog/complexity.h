#pragma once
// How rich a level is, to order the classic list from simple to rich: first the number of paths (each a
// step the player plays), then the length of line the pencil draws.
#include <compare>

#include "content/level_file.h"

namespace pb::level_catalog {

struct LevelComplexity {
  int paths = 0;
  double lineLength = 0;  // world units along every border path's curve

  friend auto operator<=>(const LevelComplexity&, const LevelComplexity&) = default;
};

LevelComplexity ComplexityOf(const LevelFile& level);

}  // namespace pb::level_catalog
