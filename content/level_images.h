#pragma once
// Decodes the images a level file refers to, off the main thread, so that building the level only has to
// upload them.
#include <filesystem>
#include <memory>

#include "platform/asset_loader.h"

namespace pb {

struct LevelFile;

// The whole load of a level file for the asset loader, in pieces: the file is read and checked first,
// then each image it names is decoded in a piece of its own. The asset, or the first fault naming the
// file.
std::unique_ptr<AssetSteps<LevelFile>> StartLevelFileLoad(std::filesystem::path file);

}  // namespace pb
