// level-import: OpenMoji-style SVG pictures to Pencilbox levels. See README.md beside this file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/level-import/batch.h"
#include "tools/level-import/palette.h"

namespace {

namespace fs = std::filesystem;
using pb::level_import::ImportOptions;
using pb::level_import::ImportOutcome;

constexpr std::string_view kUsage =
    "usage: level-import [--large] [--palette FILE] [--jobs N] --out DIR FILE.svg...\n"
    "       level-import --report DIR [--large] [--palette FILE] [--jobs N]\n"
    "  --out DIR       write DIR/<id>.json and its PNG sprites for each picture\n"
    "  --report DIR    import every .svg under DIR without writing anything; print each refused file\n"
    "  --large         make large pictures (bigger, framed path by path)\n"
    "  --palette FILE  JSON {\"colors\": [\"#rrggbb\", ...]} to pick the wrong colours from\n"
    "  --jobs N        threads to use (default: all cores)\n";

// What one run works from. ParseCommandLine fills it first; Run then loads the palette into the
// options and, for a report, fills the files from the folder.
struct CommandLine {
  ImportOptions options;
  std::optional<fs::path> reportFolder;
  std::optional<fs::path> paletteFile;
  std::vector<fs::path> files;
  // The library may answer 0 when it cannot tell the number of cores, and the max turns that into
  // one thread.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

// A string_view carries no promise of a terminator, so the usage text is printed with an explicit
// length.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "level-import: %s\n%.*s", message.c_str(), static_cast<int>(kUsage.size()),
               kUsage.data());
  return 2;
}

// Fills the line from the arguments and returns the problem, if there is one. Arguments without
// leading dashes are taken as files, so files and options may be mixed in any order, and a
// repeated option keeps its last value.
std::optional<std::string> ParseCommandLine(int argc, char** argv, CommandLine& line) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Moves i onto the value as well, so the loop does not take it for a file afterwards.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (argument == "--large") {
      line.options.convert.large = true;
    } else if (argument == "--out" || argument == "--report" || argument == "--palette" ||
               argument == "--jobs") {
      const char* given = value();
      if (given == nullptr) return std::string(argument) + " needs a value";
      if (argument == "--out") line.options.outputFolder = given;
      if (argument == "--report") line.reportFolder = given;
      if (argument == "--palette") line.paletteFile = given;
      if (argument == "--jobs") {
        // Text that does not start with a number gives 0 here, which the range check then refuses.
        const int jobs = std::atoi(given);
        if (jobs < 1 || jobs > 256) return std::string("--jobs needs a number from 1 to 256");
        line.jobs = static_cast<unsigned>(jobs);
      }
    } else if (argument.starts_with("--")) {
      return "unknown option " + std::string(argument);
    } else {
      line.files.emplace_back(argument);
    }
  }
  // Equal means that both were given or neither, and exactly one must be. A report therefore has
  // no output folder, which is what makes its imports dry runs.
  if (line.reportFolder.has_value() == line.options.outputFolder.has_value()) {
    return std::string("give either --out DIR with files or --report DIR");
  }
  if (line.reportFolder && !line.files.empty()) return std::string("--report takes a folder, not files");
  if (line.options.outputFolder && line.files.empty()) return std::string("no SVG files given");
  return std::nullopt;
}

std::optional<std::string> LoadPalette(const fs::path& file, std::vector<pb::level_import::Rgb>& palette) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  // The stream has failed here when the file could not be opened. Copying from an empty file marks
  // only the text stream as failed, so an empty string goes on to ParsePaletteJson.
  if (!stream) return "cannot read the palette " + file.string();
  pb::level_import::PaletteResult result = pb::level_import::ParsePaletteJson(text.str());
  if (!result.error.empty()) return file.string() + ": " + result.error;
  palette = std::move(result.colors);
  return std::nullopt;
}

// File names may hold anything; a report line stays one line.
std::string Printable(const fs::path& file) {
  std::string name = file.string();
  for (char& c : name) {
    // A name holding a line feed, a\nb, prints as a?b. Without the cast, bytes from 0x80 up would
    // be negative where char is signed, and UTF-8 names would turn into question marks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return name;
}

// Returns 2 for a bad command line, palette or report folder, 1 when pictures were refused while
// writing levels, and 0 otherwise. An exception leaves through main as 3.
int Run(int argc, char** argv) {
  CommandLine line;
  if (auto problem = ParseCommandLine(argc, argv, line)) return UsageError(*problem);
  // Loaded before the first import, so a bad palette stops the run before any level is written.
  if (line.paletteFile) {
    if (auto problem = LoadPalette(*line.paletteFile, line.options.convert.palette)) {
      std::fprintf(stderr, "level-import: %s\n", problem->c_str());
      return 2;
    }
  }
  if (line.reportFolder) {
    pb::level_import::FoundFiles found = pb::level_import::FindSvgFiles(*line.reportFolder);
    if (!found.error.empty()) {
      std::fprintf(stderr, "level-import: %s\n", found.error.c_str());
      return 2;
    }
    line.files = std::move(found.files);
  }
  // The loop below pairs outcome i with file i, so the outcomes must come back in the order of the
  // files, whichever thread finishes first.
  const std::vector<ImportOutcome> outcomes =
      pb::level_import::ImportAll(line.files, line.options, line.jobs);
  std::size_t rejected = 0;
  // Refused files are the result of a report and go to standard output; when levels are written
  // they are errors.
  FILE* rejections = line.reportFolder ? stdout : stderr;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].error.empty()) continue;
    ++rejected;
    std::fprintf(rejections, "%s: %s\n", Printable(line.files[i]).c_str(), outcomes[i].error.c_str());
  }
  std::fflush(rejections);
  std::printf("imported %zu, rejected %zu\n", outcomes.size() - rejected, rejected);
  // Writing levels is a build step: a refused picture fails it. A report only reports.
  return line.reportFolder || rejected == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "level-import: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "level-import: unexpected failure\n");
  }
  return 3;
}
