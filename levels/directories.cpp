/*
 * Works out each folder's path at first use, creates the folder and keeps the path for later
 * calls.
 */
#include "levels/directories.h"

#include "platform/files.h"

namespace pb {

void Directories::CheckDirectoryExist(const std::filesystem::path& path) { files::EnsureFolder(path); }

const std::filesystem::path& Directories::Computed(std::filesystem::path& slot,
                                                   const std::filesystem::path& value) {
  // An empty slot means not yet computed. Later calls return the stored path without touching the
  // disk, so a folder deleted meanwhile is not made again.
  if (slot.empty()) {
    slot = value;
    CheckDirectoryExist(slot);
  }
  return slot;
}

const std::filesystem::path& Directories::LargeLevelsPath() {
  return Computed(_largeLevels, _persistentDataPath / "data" / "LargeLevels");
}

const std::filesystem::path& Directories::LargeLevelsInProgressPath() {
  return Computed(_inProgress, LargeLevelsPath() / "InProgress");
}

const std::filesystem::path& Directories::LargeLevelsCompletedPath() {
  return Computed(_completed, LargeLevelsPath() / "Completed");
}

}  // namespace pb
