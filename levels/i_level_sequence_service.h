#pragma once
#include <optional>
#include <string>

namespace pb {

// Where level assets come from: the asset key of the level at a position of a sequence.
class ILevelSequenceService {
 public:
  virtual ~ILevelSequenceService() = default;
  // No key when the position lies outside the authored list.
  virtual std::optional<std::string> GetLevelByIndex(int index) const = 0;
};

}  // namespace pb
