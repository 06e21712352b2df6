#pragma once
// The fixture of the end-to-end tests: each test gets a fresh folder for its data folder, traces, input
// scripts and content copies, and runs the real pencilbox program in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/e2e/run_files.h"

namespace pb::e2e {

// A headless game run: how the process ended and the level events it traced.
struct GameRun {
  ProgramRun process;
  std::vector<TraceEvent> trace;
};

class GameFixture : public testing::Test {
 protected:
  static constexpr int kFrames = 120;  // two seconds of play: enough for the first level to start

  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& Folder() const { return _folder; }
  std::filesystem::path DataDir() const { return _folder / "data"; }
  std::filesystem::path PreferencesFile() const { return DataDir() / "preferences.json"; }

  using Environment = std::vector<std::pair<std::string, std::string>>;

  // The program with exactly these arguments; `environment` sets or replaces variables of the headless
  // defaults (offscreen video, silent audio).
  ProgramRun Run(const std::vector<std::string>& arguments, const Environment& environment = {});
  // "--headless --frames N --data-dir D --trace T" followed by the extra arguments; T is this run's own.
  GameRun RunGame(const std::vector<std::string>& extraArguments = {}, int frames = kFrames,
                  const Environment& environment = {});
  // The trace file the next RunGame writes.
  std::filesystem::path NextTraceFile() const;

  // A writable copy of the shipped content (own folders and JSON files, hard links to the rest), to pass
  // as --content-dir.
  std::filesystem::path CopyShippedContent();
  // The asset keys of the shipped classic level list, in authored order.
  static std::vector<std::string> ShippedClassicLevels();

  // The lines of the data folder's error log, without their "[error] " prefix.
  std::vector<std::string> ErrorLogLines() const;
  std::vector<nlohmann::json> AnalyticsEvents() const;

 private:
  std::filesystem::path _folder;
  int _runs = 0;
};

template <class Case>
class GameFixtureWithParam : public GameFixture, public testing::WithParamInterface<Case> {};

// A table's cases carry a `name`, which names the test in INSTANTIATE_TEST_SUITE_P. Each table also gives
// a PrintTo that prints the name, so that messages show it instead of a dump of the case's bytes.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

testing::AssertionResult ExitedWith(const ProgramRun& run, int code);

// Whether `all` holds every element of `expected`, in that order, possibly with others in between.
template <class T>
testing::AssertionResult ContainsInOrder(const std::vector<T>& all, const std::vector<T>& expected) {
  auto next = all.begin();
  for (const T& wanted : expected) {
    next = std::find(next, all.end(), wanted);
    if (next == all.end()) {
      return testing::AssertionFailure() << "missing, or out of order: " << testing::PrintToString(wanted)
                                         << "\nin " << testing::PrintToString(all);
    }
    ++next;
  }
  return testing::AssertionSuccess();
}

// Keeps the first level free of the new-picture announcement, for runs whose scripted touches expect the
// level itself under the finger.
inline const std::vector<std::string> kNoPictureAnnouncement = {"--set",
                                                                "gameplay_largeLevelsPresentationMode=0"};

bool HasEvent(const std::vector<TraceEvent>& trace, std::string_view event);
// Whether the analytics events hold a level_started event for this level number.
bool HasLevelStarted(const std::vector<nlohmann::json>& analytics, int level);
// How many lines contain every one of the fragments.
int CountLinesWith(const std::vector<std::string>& lines, const std::vector<std::string>& fragments);

}  // namespace pb::e2e
