// level-catalog: the game's classic levels and large pictures from the pinned OpenMoji pictures. See
// README.md beside this file.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "tools/level-catalog/catalog.h"
#include "tools/level-catalog/reference_image.h"

namespace {

constexpr std::string_view kUsage =
    "usage: level-catalog --openmoji DIR --classic FILE --large FILE --out CONTENT_DIR [--jobs N]\n"
    "       level-catalog --reference FILE.svg --world LEFT,BOTTOM,RIGHT,TOP --size WxH --out FILE.png\n"
    "  the second form renders a classic picture's source over a rectangle of the game's world, on white\n";

// The reference picture of a classic level, for the end-to-end comparison with the game's rendering.
int RunReference(int argc, char** argv) {
  // An option that is absent or misspelt leaves its string empty, which the checks below turn into
  // the usage text.
  std::string svg, world, size, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    if (name == "--reference") svg = argv[i + 1];
    if (name == "--world") world = argv[i + 1];
    if (name == "--size") size = argv[i + 1];
    if (name == "--out") out = argv[i + 1];
  }
  pb::level_catalog::WorldRegion region;
  int width = 0;
  int height = 0;
  // Nine arguments are the program name and four pairs. sscanf returns how many numbers it read,
  // so "640x480" gives 2, while an empty size or world fails the comparison. The size limits are
  // checked only after both numbers have been read.
  if (argc != 9 ||
      std::sscanf(world.c_str(), "%lf,%lf,%lf,%lf", &region.left, &region.bottom, &region.right,
                  &region.top) != 4 ||
      std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1 || width > 8192 ||
      height > 8192 || out.empty()) {
    // A string_view carries its length instead of relying on a closing zero, so the length is
    // passed as the precision.
    std::fprintf(stderr, "%.*s", static_cast<int>(kUsage.size()), kUsage.data());
    return 2;
  }
  std::ifstream stream(svg, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  // Testing the input stream lets an empty file through to the renderer; only a failed open or
  // read stops here.
  if (!stream) {
    std::fprintf(stderr, "level-catalog: cannot read %s\n", svg.c_str());
    return 1;
  }
  if (auto fault = pb::level_catalog::RenderClassicReference(text.str(), region, width, height,
                                                             {255, 255, 255}, out)) {
    std::fprintf(stderr, "level-catalog: %s: %s\n", svg.c_str(), fault->c_str());
    return 1;
  }
  return 0;
}

int Run(int argc, char** argv) {
  // The reference form is recognised only when its option comes first; anywhere else --reference
  // is an unknown option and brings up the usage text.
  if (argc > 1 && std::string_view(argv[1]) == "--reference") return RunReference(argc, argv);
  pb::level_catalog::CatalogOptions options;
  // hardware_concurrency may return 0 when the number is not known, hence the minimum of 1. A
  // --jobs option replaces this value.
  options.jobs = std::max(1u, std::thread::hardware_concurrency());
  // With the program name counted, complete pairs make argc odd: four options with values give 9.
  // An even count means a value is missing.
  bool understood = argc % 2 == 1;  // options come in pairs
  for (int i = 1; understood && i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--openmoji") {
      options.openmojiFolder = value;
    } else if (name == "--classic") {
      options.classicSelection = value;
    } else if (name == "--large") {
      options.largeSelection = value;
    } else if (name == "--out") {
      options.contentFolder = value;
    } else if (name == "--jobs" && std::atoi(value) >= 1 && std::atoi(value) <= 256) {
      options.jobs = static_cast<unsigned>(std::atoi(value));
    } else {
      understood = false;
    }
  }
  if (!understood || options.openmojiFolder.empty() || options.classicSelection.empty() ||
      options.largeSelection.empty() || options.contentFolder.empty()) {
    std::fprintf(stderr, "%.*s", static_cast<int>(kUsage.size()), kUsage.data());
    return 2;
  }
  // The steady clock is unaffected by changes to the system time during the run.
  const auto start = std::chrono::steady_clock::now();
  const pb::level_catalog::CatalogReport report = pb::level_catalog::GenerateCatalog(options);
  if (!report.error.empty()) {
    std::fprintf(stderr, "level-catalog: %s\n", report.error.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("level-catalog: %d classic levels, %d large pictures in %.1f s\n", report.classicLevels,
              report.largeLevels, seconds);
  return 0;
}

}  // namespace

// Exit codes: 0 for success, 1 for a reported failure, 2 for wrong usage and 3 for an exception
// that reached this point.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "level-catalog: %s\n", error.what());
  }
  return 3;
}
