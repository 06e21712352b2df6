#pragma once
// Many files at once: finding the SVG files of a folder and importing a list of them on several threads.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/level-import/importer.h"

namespace pb::level_import {

struct FoundFiles {
  std::vector<std::filesystem::path> files;  // sorted
  std::string error;                         // set when the folder cannot be walked
};

// Every file under the folder whose name ends in .svg (any case). Linked folders are not entered; a
// linked file is listed, so that importing it refuses it by name.
FoundFiles FindSvgFiles(const std::filesystem::path& folder);

// One outcome per file, in the files' order. A file whose id an earlier file already gave is refused
// rather than overwriting that level.
std::vector<ImportOutcome> ImportAll(const std::vector<std::filesystem::path>& files,
                                     const ImportOptions& options, unsigned threads);

}  // namespace pb::level_import
