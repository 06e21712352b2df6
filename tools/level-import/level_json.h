#pragma once
// Writes a level in the game's level format (docs/level-format.md): every field that differs from the
// format's default, numbers rounded to a tenth of a thousandth so files stay small and readable.
#include <string>

#include "content/level_file.h"

namespace pb::level_import {

std::string LevelJson(const LevelFile& level);

}  // namespace pb::level_import
