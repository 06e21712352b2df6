#pragma once
// The classic level list: the level asset keys of the classic mode in their authored order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct LevelSequence {
  std::vector<std::string> listOfLevels;  // asset keys such as "levels/classic/house"
};

// Either a sequence or a one-line error naming the file and the first fault found.
struct LevelSequenceResult {
  std::optional<LevelSequence> sequence;
  std::string error;
};

// Parses a list file ({"format": "pencilbox-level-list", "version": 1, "listOfLevels": [...]}). Every key
// must be a non-empty relative path without ".." and the list must not be empty. Never throws.
LevelSequenceResult ParseLevelSequence(std::string_view json, std::string_view fileName);

}  // namespace pb
