#pragma once
// Decodes the images a level file refers to, off the main thread, so that building the level only has to
// upload them.
#include <filesystem>
#include <string>

namespace pb {

struct LevelFile;

// Fills level.images from the files beside the level; an empty string, or the first fault naming the file.
std::string DecodeLevelImages(LevelFile& level, const std::filesystem::path& levelFolder);

}  // namespace pb
