#pragma once
// A fresh folder of its own for one test, removed with everything in it when the test is over.
//
//   pb::testing::TempFolder folder("pb-preferences");
//   PreferencesStore store(folder / "data" / "preferences.json");
//
// Inside namespace pb this namespace hides GoogleTest's: spell the framework's names ::testing::Test.
#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace pb::testing {

class TempFolder {
 public:
  // The folder is made under $TMPDIR (or /tmp when it is unset or empty), named prefix + a random part.
  // A folder that cannot be made ends the test with an exception: nothing of it could run.
  explicit TempFolder(std::string_view prefix = "pb-test") {
    const char* tmpdir = std::getenv("TMPDIR");
    const std::filesystem::path parent = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "cannot make a test folder " + pattern);
    }
    _path = pattern;
  }

  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
    if (error) {
      std::fprintf(stderr, "test folder %s is left behind: %s\n", _path.c_str(), error.message().c_str());
    }
  }

  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

 private:
  std::filesystem::path _path;
};

}  // namespace pb::testing
