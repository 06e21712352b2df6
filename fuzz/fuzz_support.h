#pragma once
// What the fuzz targets share: a promise check that stops the run with a message, and a scratch folder
// for the readers that only take a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

namespace pb::fuzz {

// A reader broke what its header promises: report it and abort, so that libFuzzer keeps the input. The
// summary goes where the sanitizers report, which stays open when the run mutes standard error.
[[noreturn]] inline void PromiseBroken(const char* promise, const char* file, int line) {
  const std::string message =
      "promise broken: " + std::string(promise) + " at " + file + ":" + std::to_string(line);
  __sanitizer_report_error_summary(message.c_str());
  std::abort();
}

// This process's own empty folder under the system's temporary folder, removed when the run ends.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("pencilbox-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(made);
    std::filesystem::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return made;
  }();
  return folder;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pb::fuzz

#define PB_FUZZ_REQUIRE(condition) \
  ((condition) ? static_cast<void>(0) : ::pb::fuzz::PromiseBroken(#condition, __FILE__, __LINE__))
