#pragma once
// Reads an SVG document into a picture, or refuses it with a one-line reason. It reads only the text it
// is given: references to other files or elements (href, url(...)), embedded images, gradients, text,
// style sheets and scripts are refused, not followed, and so are numbers and geometry beyond sane limits.
#include <optional>
#include <string>
#include <string_view>

#include "tools/level-import/svg_picture.h"

namespace pb::level_import {

struct SvgReadResult {
  std::optional<SvgPicture> picture;
  std::string error;  // set when picture is empty
};

SvgReadResult ReadSvg(std::string_view text);

}  // namespace pb::level_import
