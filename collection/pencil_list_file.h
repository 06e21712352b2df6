#pragma once
// Reads the pencil list the game starts with. The game always has a pencil to draw with: a list that is
// missing, broken or empty is logged and replaced by one built-in plain pencil.
#include <filesystem>

#include "collection/pencil_configs.h"

namespace pb {

// The built-in pencil: earned from the start; its sprites name no files, so nothing dresses it.
PencilData PlainPencil();

PencilConfigs LoadPencilListOrPlain(const std::filesystem::path& file);

}  // namespace pb
