#pragma once
// The authored list of large pictures, in gallery order. Large pictures load by identifier only.
#include <string>
#include <string_view>
#include <vector>

#include "levels/i_level_sequence_service.h"
#include "levels/large_level_data.h"

namespace pb {

class LargeLevelsConfigs : public ILevelSequenceService {
 public:
  std::vector<LargeLevelData> levels;

  std::optional<std::string> GetLevelByIndex(int) const override { return std::nullopt; }
};

// Parses the large-picture list file; a bad file or entry is logged and skipped, never fatal. fileName is
// the list file's path: an entry's "icon" is a PNG file name relative to its folder, read when the icon is
// first shown (a bad name is logged and the record keeps none).
LargeLevelsConfigs LoadLargeLevelsConfigs(std::string_view json, std::string_view fileName,
                                          PreferencesStore& preferences);

}  // namespace pb
