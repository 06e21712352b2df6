// Memory while the bot plays: the peak resident size of a headless run that wins 200 classic levels, and
// how much more that is than the peak of a run that stops after 20 (what a long session adds, for
// example by keeping released levels or their textures). Headless, the GL driver is Mesa's software
// rasteriser inside the game's process: its code and the buffers a phone's GPU would hold count in the
// resident size. So the peak is also split, from outside the game: the driver's libraries mapped in
// /proc/PID/smaps at the resident peak, and (when heaptrack is installed) the heap's peak over the short
// run by where each allocation was made: the game's code, the GL driver, or other libraries. Prints one
// line per figure.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace {

constexpr double kKbPerMb = 1024;

// The GL driver's own files: the software rasteriser, its shader compiler and the dispatch libraries.
bool IsDriverFile(const std::string& path) {
  for (const char* part : {"/dri/", "libgallium", "libLLVM", "libglapi", "libGLX_mesa", "libEGL_mesa"})
    if (path.find(part) != std::string::npos) return true;
  return false;
}

// One look at /proc/PID/smaps: the resident KB in all, and of that in the driver's files and in
// anonymous memory (the heaps, the driver's buffers and the shaders it compiled; stacks).
struct ResidentSplit {
  long totalKb = 0;
  long driverFilesKb = 0;
  long anonymousKb = 0;
  long OtherFilesKb() const { return totalKb - driverFilesKb - anonymousKb; }
};

// A mapping without a file: no path, or a name in brackets such as [heap] and [stack].
bool IsAnonymous(const std::string& path) { return path.empty() || path.front() == '['; }

std::optional<ResidentSplit> ReadResidentSplit(pid_t pid) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  if (!smaps) return std::nullopt;
  ResidentSplit split;
  bool inDriverFile = false;
  bool inAnonymous = false;
  std::string line;
  while (std::getline(smaps, line)) {
    if (line.rfind("Rss:", 0) == 0) {
      const long kb = std::stol(line.substr(4));
      split.totalKb += kb;
      if (inDriverFile) split.driverFilesKb += kb;
      if (inAnonymous) split.anonymousKb += kb;
      continue;
    }
    // A mapping's first line: "start-end perms offset dev inode [path]"; its fields start with a capital.
    if (line.empty() || (line[0] >= 'A' && line[0] <= 'Z')) continue;
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode >> path;
    inDriverFile = IsDriverFile(path);
    inAnonymous = IsAnonymous(path);
  }
  return split;
}

struct MemoryRun {
  bool succeeded = false;
  long peakResidentKb = 0;  // the kernel's high-water mark
  ResidentSplit atPeak;     // the sample with the largest resident size
};

std::vector<std::string> GameArguments(const std::string& program, const std::string& content, int levels,
                                       const std::string& data) {
  std::vector<std::string> arguments{
      program, "--headless", "--autoplay", "--autoplay-levels", std::to_string(levels), "--seed",
      "1",     "--data-dir", data};
  if (!content.empty()) arguments.insert(arguments.end(), {"--content-dir", content});
  return arguments;
}

// A data folder of this run alone: benchmarks of other builds may run at the same time.
std::string NewDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pencilbox-bench-memory-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

// A run that wins `levels` classic levels, its smaps sampled while it runs.
MemoryRun RunLevels(const std::string& program, const std::string& content, int levels) {
  MemoryRun result;
  const std::string data = NewDataFolder();
  if (data.empty()) return result;
  const pb::bench::ChildRun run =
      pb::bench::RunChild(GameArguments(program, content, levels, data), [&result](pid_t pid) {
        const std::optional<ResidentSplit> split = ReadResidentSplit(pid);
        if (split && split->totalKb > result.atPeak.totalKb) result.atPeak = *split;
      });
  std::filesystem::remove_all(data);
  result.succeeded = run.succeeded;
  result.peakResidentKb = run.peakResidentKb;
  return result;
}

// Runs a shell command line and returns what it printed; nullopt when it failed.
std::optional<std::string> Capture(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  return pclose(pipe) == 0 ? std::optional<std::string>(output) : std::nullopt;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// "140.35M" and the like, as heaptrack prints sizes, in KB.
double HeaptrackSizeKb(const std::string& size) {
  const double value = std::stod(size);
  switch (size.empty() ? 'B' : size.back()) {
    case 'G':
      return value * 1024 * 1024;
    case 'M':
      return value * 1024;
    case 'K':
      return value;
    default:
      return value / 1024;
  }
}

// The heap at its peak, in KB, by where the allocations were made.
struct HeapSplit {
  double gameKb = 0;
  double driverKb = 0;
  double otherKb = 0;  // the C++ and C libraries, audio, SDL, and code heaptrack could not name
};

// heaptrack's peak consumers, one entry per allocating place: "SIZE peak memory consumed over N calls
// from", the place, and "  in MODULE" when it is known.
HeapSplit SplitPeakConsumers(const std::string& report, const std::string& program) {
  HeapSplit split;
  std::istringstream lines(report);
  std::string line;
  double entryKb = -1;
  auto settle = [&entryKb](double* share) {
    if (entryKb >= 0) *share += entryKb;
    entryKb = -1;
  };
  while (std::getline(lines, line)) {
    if (line.find(" peak memory consumed over ") != std::string::npos) {
      settle(&split.otherKb);
      entryKb = HeaptrackSizeKb(line.substr(0, line.find(' ')));
    } else if (entryKb >= 0 && line.rfind("  in ", 0) == 0) {
      const std::string module = line.substr(5);
      settle(module == program ? &split.gameKb : IsDriverFile(module) ? &split.driverKb : &split.otherKb);
    } else if (line.empty() || line.rfind("PEAK", 0) == 0) {
      settle(&split.otherKb);
    }
  }
  settle(&split.otherKb);
  return split;
}

// The short run again under heaptrack; nullopt when heaptrack is missing or failed.
std::optional<HeapSplit> HeapOfRun(const std::string& program, const std::string& content, int levels) {
  if (!Capture("command -v heaptrack >/dev/null && command -v heaptrack_print >/dev/null"))
    return std::nullopt;
  const std::string data = NewDataFolder();
  if (data.empty()) return std::nullopt;
  const std::string profile = data + "-heap";
  std::string command = "heaptrack -o " + Quoted(profile);
  for (const std::string& argument : GameArguments(program, content, levels, data))
    command += " " + Quoted(argument);
  const bool ran = Capture(command + " >/dev/null 2>&1").has_value();
  std::filesystem::remove_all(data);
  const std::string file = profile + ".zst";
  std::optional<std::string> report;
  if (ran)
    report = Capture("heaptrack_print -f " + Quoted(file) +
                     " --print-peaks 1 --peak-limit 100000 --sub-peak-limit 0 --print-allocators 0"
                     " --print-temporary 0 --print-leaks 0 --print-histogram 0 2>/dev/null");
  std::filesystem::remove(file);
  if (!report) return std::nullopt;
  return SplitPeakConsumers(*report, std::filesystem::canonical(program).string());
}

double Mb(double kb) { return kb / kKbPerMb; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: bench_memory PENCILBOX [CONTENT_DIR] [LEVELS (default 200)] [EARLY (default 20)]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string content = argc > 2 ? argv[2] : "";
  const int levels = argc > 3 ? std::stoi(argv[3]) : 200;
  const int early = argc > 4 ? std::stoi(argv[4]) : 20;
  const MemoryRun shortRun = RunLevels(program, content, early);
  const MemoryRun longRun = RunLevels(program, content, levels);
  if (!shortRun.succeeded || !longRun.succeeded) {
    std::fprintf(stderr, "bench_memory: the program failed\n");
    return 1;
  }
  const double peak = static_cast<double>(longRun.peakResidentKb);
  std::printf("memory: peak resident size over %d classic levels: %.1f MB (goal: under 100 MB)\n", levels,
              Mb(peak));
  std::printf("memory: growth of the peak from %d to %d levels: %.1f MB (goal: under 2 MB)\n", early, levels,
              Mb(peak - static_cast<double>(shortRun.peakResidentKb)));
  const ResidentSplit& split = longRun.atPeak;
  std::printf(
      "memory: of the resident peak over %d levels, the GL driver's libraries: %.1f MB, the rest (the game "
      "and the driver's heap): %.1f MB (no goal of its own: a phone's driver code is not in the game)\n",
      levels, Mb(static_cast<double>(split.driverFilesKb)),
      Mb(static_cast<double>(split.totalKb - split.driverFilesKb)));
  std::printf(
      "memory: of the resident peak over %d levels, anonymous memory (heaps, the driver's buffers and "
      "compiled shaders, stacks): %.1f MB, other files (the game's code, its other libraries): %.1f MB (no "
      "goal of its own)\n",
      levels, Mb(static_cast<double>(split.anonymousKb)), Mb(static_cast<double>(split.OtherFilesKb())));
  // From the sampled peaks (one look every 100 ms): a little below the kernel's high-water marks.
  const ResidentSplit& shortSplit = shortRun.atPeak;
  std::printf(
      "memory: growth of the sampled peak from %d to %d levels by kind: anonymous memory %.1f MB, the GL "
      "driver's libraries %.1f MB, other files %.1f MB (no goal of its own: it shows where the growth is)\n",
      early, levels, Mb(static_cast<double>(split.anonymousKb - shortSplit.anonymousKb)),
      Mb(static_cast<double>(split.driverFilesKb - shortSplit.driverFilesKb)),
      Mb(static_cast<double>(split.OtherFilesKb() - shortSplit.OtherFilesKb())));
  if (const std::optional<HeapSplit> heap = HeapOfRun(program, content, early)) {
    std::printf(
        "memory: heap at its peak over %d levels by where it was allocated: the game %.1f MB, the GL "
        "driver %.1f MB, other libraries %.1f MB (no goal of its own: it shows which part misses the "
        "resident goal)\n",
        early, Mb(heap->gameKb), Mb(heap->driverKb), Mb(heap->otherKb));
  } else {
    std::printf("memory: heap split by where it was allocated: not measured (heaptrack is not installed)\n");
  }
  return 0;
}
