#pragma once
// The whole catalogue: the classic levels in order from simple to rich and the large pictures with their
// gallery icons, imported from the pinned OpenMoji pictures into the game's content folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pb::level_catalog {

struct CatalogOptions {
  std::filesystem::path
      openmojiFolder;  // the npm package: color/svg/, data/openmoji.json, data/color-palette.json
  std::filesystem::path classicSelection;  // classic.txt
  std::filesystem::path largeSelection;    // large.txt
  std::filesystem::path
      contentFolder;  // writes levels/classic.json, levels/classic/, levels/large.json, levels/large/
  unsigned jobs = 1;
};

inline constexpr int kIconSide = 256;  // the gallery icon of a large picture, square

struct CatalogReport {
  std::string error;  // empty when everything was written
  int classicLevels = 0;
  int largeLevels = 0;
};

// Replaces levels/classic/ and levels/large/ with fresh levels, then writes the two list files. A pinned
// picture that does not import fails the whole catalogue, naming it.
CatalogReport GenerateCatalog(const CatalogOptions& options);

}  // namespace pb::level_catalog
