/*
 * Plays scripted touches through the real program and turns the files it leaves behind into values
 * a test can check. RunScripted is the path the other runs take: it writes the touch script, runs
 * the game, then reads back the interface dump. A test first finds the settings button in a short
 * run, then passes that element to OpenSettings as the tap's target. The preferences helpers work
 * on the file directly, between runs.
 */
#include "tests/e2e/settings_fixture.h"

#include <nlohmann/json.hpp>

#include "tests/e2e/run_files.h"

namespace pb::e2e {

namespace fs = std::filesystem;

ScriptedRun SettingsFixture::RunScripted(const TouchScript& script, int frames, ScreenSize size,
                                         const std::vector<std::string>& extraArguments,
                                         const Environment& environment) {
  // The counter gives each run in a test its own files, scripted-1, scripted-2 and so on, so an
  // earlier run's screenshot is not overwritten.
  const std::string stem = "scripted-" + std::to_string(++_scripts);
  const fs::path input = Folder() / (stem + ".input"), dump = Folder() / (stem + ".ui.jsonl"),
                 screenshot = Folder() / (stem + ".png");
  WriteText(input, script.Text());
  std::vector<std::string> arguments = {
      "--size",      size.Argument(), "--input",           input.string(), "--ui-dump",
      dump.string(), "--screenshot",  screenshot.string(), "--seed",       "1"};
  arguments.insert(arguments.end(), kNoPictureAnnouncement.begin(), kNoPictureAnnouncement.end());
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  ScriptedRun run{.game = RunGame(arguments, frames, environment), .interface = {}, .screenshot = screenshot};
  // EXPECT, not ASSERT: a fatal assertion needs a void function, so after a failure the caller
  // still gets a run, perhaps with an empty interface.
  EXPECT_TRUE(ExitedWith(run.game.process, 0));
  run.interface = ReadUiDump(dump);
  EXPECT_FALSE(run.interface.empty()) << "no interface dump in " << dump;
  return run;
}

std::optional<UiElement> SettingsFixture::SettingsButton(ScreenSize size) {
  const ScriptedRun run = RunScripted(TouchScript{}, 5, size);
  std::optional<UiElement> button = FindElement(run.interface, kSettingsButton);
  EXPECT_TRUE(button) << "the settings button is not drawn at " << size.Argument();
  return button;
}

ScriptedRun SettingsFixture::OpenSettings(const UiElement& settingsButton, ScreenSize size) {
  // The tap at frame 10 leaves 30 of the 40 frames for the window to open.
  return RunScripted(TouchScript{}.Tap(kOpenFrame, settingsButton), kOpenedFrame, size);
}

std::map<std::string, int> SettingsFixture::StoredIntegers() const {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the empty map below.
  const nlohmann::json parsed =
      nlohmann::json::parse(ReadText(PreferencesFile()).value_or(""), nullptr, false);
  std::map<std::string, int> values;
  if (!parsed.is_object() || !parsed.contains("values") || !parsed["values"].is_object()) return values;
  for (const auto& [key, value] : parsed["values"].items())
    if (value.is_number_integer()) values[key] = value.get<int>();
  return values;
}

void SettingsFixture::StoreIntegers(const std::map<std::string, int>& values) const {
  fs::create_directories(DataDir());
  WriteText(PreferencesFile(), nlohmann::json{{"version", 1}, {"values", values}}.dump(2));
}

}  // namespace pb::e2e
