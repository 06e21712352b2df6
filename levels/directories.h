#pragma once
// The folders of the large pictures' image files, under the persistent-data folder. Each folder is
// created when missing at its first use.
#include <filesystem>
#include <string>

namespace pb {

class Directories {
 public:
  explicit Directories(std::filesystem::path persistentDataPath)
      : _persistentDataPath(std::move(persistentDataPath)) {}

  const std::filesystem::path& LargeLevelsPath();
  const std::filesystem::path& LargeLevelsInProgressPath();
  const std::filesystem::path& LargeLevelsCompletedPath();
  // The picture's image file: its ID, without an extension.
  std::filesystem::path GetLargeLevelsInProgressPath(const std::string& id) {
    return LargeLevelsInProgressPath() / id;
  }
  std::filesystem::path GetLargeLevelsCompletedPath(const std::string& id) {
    return LargeLevelsCompletedPath() / id;
  }

  static void CheckDirectoryExist(const std::filesystem::path& path);

 private:
  const std::filesystem::path& Computed(std::filesystem::path& slot, const std::filesystem::path& value);

  std::filesystem::path _persistentDataPath;
  std::filesystem::path _largeLevels, _inProgress, _completed;
};

}  // namespace pb
