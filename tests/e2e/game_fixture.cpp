/*
 * Gives each test a private temporary folder and runs the real program inside it, then turns the
 * files it leaves behind into values that tests can check. RunGame builds the headless command
 * line and passes it to Run, which adds the environment and starts the process; the trace is read
 * once that returns. Both name their files from one run counter, so several runs in a test don't
 * overwrite each other. The free functions at the end are checks over the results.
 */
#include "tests/e2e/game_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;

// The build copies the shipped data beside the program, where the game looks for it by default.
fs::path Program() { return PB_PENCILBOX_PROGRAM; }
fs::path ShippedContent() { return Program().parent_path() / "content"; }

}  // namespace

// mkdtemp replaces the X's in the string it is given, so the pattern must be writable and
// afterwards holds the real path. _folder is set only on success.
void GameFixture::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "pb-e2e-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a folder in " << fs::temp_directory_path();
  _folder = pattern;
}

void GameFixture::TearDown() {
  // TearDown runs even when SetUp failed; an empty path means there is no folder to remove.
  if (_folder.empty()) return;
  if (HasFailure()) {
    std::cerr << "the files of this test are kept in " << _folder.string() << "\n";
    return;
  }
  std::error_code ignored;
  fs::remove_all(_folder, ignored);
}

ProgramRun GameFixture::Run(const std::vector<std::string>& arguments, const Environment& environment) {
  // The counter goes up before use, so the first run is run-1. NextTraceFile relies on this.
  const std::string stem = "run-" + std::to_string(++_runs);
  // Offscreen video and silent audio, as every headless run uses; a run without --data-dir stays inside
  // the test's folder.
  Environment variables = {{"SDL_VIDEODRIVER", "offscreen"},
                           {"ALSOFT_DRIVERS", "null"},
                           {"XDG_DATA_HOME", (_folder / "xdg-data").string()}};
  // A caller's variable replaces the default of the same name instead of being added as a second
  // entry.
  for (const auto& [name, value] : environment) {
    const auto same = std::ranges::find(variables, name, &Environment::value_type::first);
    if (same != variables.end())
      same->second = value;
    else
      variables.emplace_back(name, value);
  }
  return RunProgram({
      .program = Program(),
      .arguments = arguments,
      .environment = std::move(variables),
      .outputStem = _folder / stem,
  });
}

// Looks one ahead of the counter without changing it, so ask for the name before the run: after
// one run it gives run-2.trace. A direct call to Run uses up a number too.
fs::path GameFixture::NextTraceFile() const {
  return _folder / ("run-" + std::to_string(_runs + 1) + ".trace");
}

GameRun GameFixture::RunGame(const std::vector<std::string>& extraArguments, int frames,
                             const Environment& environment) {
  // Taken before Run raises the counter; afterwards it would name the following run's trace.
  const fs::path trace = NextTraceFile();
  std::vector<std::string> arguments{"--headless",       "--frames", std::to_string(frames), "--data-dir",
                                     DataDir().string(), "--trace",  trace.string()};
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  GameRun run{.process = Run(arguments, environment), .trace = {}};
  run.trace = ReadTrace(trace);
  return run;
}

fs::path GameFixture::CopyShippedContent() {
  // The shipped content is large (every level's sprites): a test gets its own folders and JSON files,
  // which it may rewrite, and hard links to everything else, which no test changes. Linking falls back
  // to copying where it is refused.
  const fs::path copy = _folder / "content";
  std::error_code error;
  fs::create_directories(copy, error);
  // The walk visits a folder before its contents, so each target's parent already exists. The
  // first error left standing ends the loop and is reported below.
  for (auto walk = fs::recursive_directory_iterator(ShippedContent(), error);
       !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    const fs::path target = copy / fs::relative(walk->path(), ShippedContent());
    if (walk->is_directory()) {
      fs::create_directories(target, error);
    } else if (walk->path().extension() == ".json") {
      // A hard link would share its data with the shipped file, so a test rewriting its JSON would
      // change the original.
      fs::copy_file(walk->path(), target, error);
    } else {
      fs::create_hard_link(walk->path(), target, error);
      // The copy's own result replaces the link's error, so a refused link alone doesn't stop the
      // walk.
      if (error) fs::copy_file(walk->path(), target, error = {});
    }
  }
  // An ASSERT can't be used here, as it returns without a value and this function must return a
  // path.
  EXPECT_FALSE(error) << "cannot copy " << ShippedContent() << ": " << error.message();
  return copy;
}

std::vector<std::string> GameFixture::ShippedClassicLevels() {
  const fs::path list = ShippedContent() / "levels" / "classic.json";
  // With exceptions turned off, a missing or malformed list parses to a discarded value, which
  // fails is_object and ends in the expectation below.
  const nlohmann::json parsed = nlohmann::json::parse(ReadText(list).value_or(""), nullptr, false);
  std::vector<std::string> keys;
  if (parsed.is_object() && parsed.contains("listOfLevels")) {
    for (const nlohmann::json& key : parsed["listOfLevels"])
      if (key.is_string()) keys.push_back(key.get<std::string>());
  }
  EXPECT_FALSE(keys.empty()) << "no levels in " << list;
  return keys;
}

std::vector<std::string> GameFixture::ErrorLogLines() const {
  constexpr std::string_view kPrefix = "[error] ";
  std::vector<std::string> lines;
  // A missing log reads as empty text and so gives no lines, which tests take as a run without
  // errors.
  std::istringstream log(ReadText(DataDir() / "error.log").value_or(""));
  for (std::string line; std::getline(log, line);) {
    // Lines without the prefix are kept whole, so they still count.
    lines.push_back(line.starts_with(kPrefix) ? line.substr(kPrefix.size()) : line);
  }
  return lines;
}

std::vector<nlohmann::json> GameFixture::AnalyticsEvents() const {
  return ReadJsonLines(DataDir() / "analytics.jsonl");
}

testing::AssertionResult ExitedWith(const ProgramRun& run, int code) {
  if (run.exitCode == code) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "expected exit code " << code << ", but the program "
                                     << run.Describe();
}

bool HasEvent(const std::vector<TraceEvent>& trace, std::string_view event) {
  return std::ranges::any_of(trace, [&](const TraceEvent& line) { return line.event == event; });
}

bool HasLevelStarted(const std::vector<nlohmann::json>& analytics, int level) {
  // Each event must be a JSON object, because value() throws on other types; a missing key just
  // fails to match.
  return std::ranges::any_of(analytics, [&](const nlohmann::json& event) {
    return event.value("event", "") == "level_started" && event.value("level", -1) == level;
  });
}

int CountLinesWith(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
  // An empty fragment list matches every line.
  return static_cast<int>(std::ranges::count_if(lines, [&](const std::string& line) {
    return std::ranges::all_of(fragments,
                               [&](const std::string& part) { return line.find(part) != std::string::npos; });
  }));
}

}  // namespace pb::e2e
