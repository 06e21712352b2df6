#pragma once
// SVG's transform attribute: a list of matrix, translate, scale, rotate, skewX and skewY, applied
// right to left as SVG composes them.
#include <string>
#include <string_view>

#include "tools/level-import/geometry.h"

namespace pb::level_import {

struct TransformResult {
  Affine transform;
  std::string error;  // empty when the text was read
};

TransformResult ParseTransformList(std::string_view text);

}  // namespace pb::level_import
