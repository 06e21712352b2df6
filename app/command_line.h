#pragma once
// The command line of the pencilbox program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pb {

// --screenshot-window NAME[+N]: the screenshot is taken N frames after the window of class NAME has shown.
struct WindowShot {
  std::string window;
  int framesAfter = 0;
};

struct CommandLineOptions {
  bool headless = false;
  std::optional<std::filesystem::path> dataDir, remoteConfig, trace, input, screenshot, cardImage, contentDir;
  std::optional<std::filesystem::path> uiDump;  // --ui-dump FILE: the interface's rectangles at the end
  std::optional<WindowShot> screenshotWindow;   // with --screenshot: shoot at a window, then quit
  std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE, repeatable, in order
  std::optional<int> frames;                              // --frames N (N >= 1): quit cleanly after N frames
  std::optional<std::uint64_t> seed;                      // --seed N
  int width = 540, height = 960;                          // --size WxH (each 64..8192)
  bool autoplay = false;                                  // --autoplay
  bool autoplayMistakes = false;                          // --autoplay=mistakes: sometimes a wrong colour
  std::optional<int> autoplayLevels;                      // --autoplay-levels N: win N levels, then quit
  std::optional<int> autoplayLarge;  // --autoplay-large N: first colour N paths of a large picture
  std::optional<std::string> autoplayLargePicture;  // --autoplay-large-picture ID: which one
  bool realTime = false;                            // --real-time: headless frames at 60 per second
  bool renderThread = false;        // --render-thread: GL commands on the driver's thread also when headless
  std::optional<std::string> lang;  // --lang CODE (2-3 lower-case letters, optional -REGION)
  bool debug = false;               // --debug
  bool help = false;                // --help / -h
};

// Exactly one of the two is set; the error is one line naming the flag and the value.
struct CommandLineResult {
  std::optional<CommandLineOptions> options;
  std::string error;
};

// `arguments` excludes the program name. A flag takes its value as the next argument or after '='.
// Parsing stops at --help. A flag given twice keeps the last value, except --set, which collects.
CommandLineResult ParseCommandLine(std::span<const char* const> arguments);

// The --help text: a usage line, then one line per flag with what it does.
std::string UsageText();

}  // namespace pb
