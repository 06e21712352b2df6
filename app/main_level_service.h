#pragma once

namespace pb {

class ILevelService;

// Names the level service of the mode being played; written only when the level mode changes.
class MainLevelService {
 public:
  ILevelService* CurrentLevelService = nullptr;
};

}  // namespace pb
