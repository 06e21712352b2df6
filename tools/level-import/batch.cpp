/*
 * Finds SVG files below a folder and imports a list of files on several threads. ImportAll first
 * looks for clashing ids on the calling thread, then lets the workers draw indices from a shared
 * counter. Outcomes keep the files' order without a lock because each index has its own slot.
 */
#include "tools/level-import/batch.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <system_error>
#include <thread>

namespace pb::level_import {
namespace {

namespace fs = std::filesystem;

bool HasSvgExtension(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return extension == ".svg";
}

}  // namespace

FoundFiles FindSvgFiles(const fs::path& folder) {
  FoundFiles found;
  std::error_code error;
  // A path that does not exist ends here too.
  if (!fs::is_directory(fs::symlink_status(folder, error))) {
    found.error = "not a folder (or a link to one): " + folder.string();
    return found;
  }
  fs::recursive_directory_iterator walk(folder, fs::directory_options::none, error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    const fs::file_status status = walk->symlink_status(error);
    if (error) break;
    const bool candidate = fs::is_regular_file(status) || fs::is_symlink(status);
    if (candidate && HasSvgExtension(walk->path())) found.files.push_back(walk->path());
  }
  // Files found before the failure stay in the list beside the error.
  if (error) found.error = "cannot read the folder " + folder.string() + " (" + error.message() + ")";
  // The walk's order is unspecified; sorting settles which of two files with the same id comes
  // first when the list goes to ImportAll.
  std::sort(found.files.begin(), found.files.end());
  return found;
}

std::vector<ImportOutcome> ImportAll(const std::vector<fs::path>& files, const ImportOptions& options,
                                     unsigned threads) {
  std::vector<ImportOutcome> outcomes(files.size());
  // Written only before the workers start and just read by them, which matters because
  // vector<bool> may pack several flags into one byte.
  std::vector<bool> duplicate(files.size(), false);
  std::map<std::string, std::size_t> firstWithId;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::optional<std::string> id = LevelIdFor(files[i]);
    // A file without an id is not marked, so ImportSvgFile still gets it and supplies its outcome.
    if (!id) continue;
    const auto [first, inserted] = firstWithId.emplace(*id, i);
    if (!inserted) {
      duplicate[i] = true;
      outcomes[i] = {*id, "gives the same level id as " + files[first->second].string()};
    }
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < files.size(); i = next++) {
      if (!duplicate[i]) outcomes[i] = ImportSvgFile(files[i], options);
    }
  };
  std::vector<std::jthread> workers;
  // The calling thread works as well, so 4 threads start 3 more, and 0 or 1 start none.
  for (unsigned t = 1; t < std::max(threads, 1u); ++t) workers.emplace_back(work);
  work();
  workers.clear();  // joins
  return outcomes;
}

}  // namespace pb::level_import
