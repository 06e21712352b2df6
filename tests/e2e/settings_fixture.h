#pragma once
// Runs of the real program that open the settings window with scripted taps and report what the
// interface drew (--ui-dump), what the screen showed (--screenshot) and what was stored.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/game_fixture.h"
#include "tests/e2e/interface_dump_reader.h"

namespace pb::e2e {

struct ScreenSize {
  int width = 540, height = 960;
  std::string Argument() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct ScriptedRun {
  GameRun game;
  std::vector<UiElement> interface;  // drawn at the last frame
  std::filesystem::path screenshot;  // of the last frame
};

class SettingsFixture : public GameFixture {
 protected:
  // The settings window's controls, by object name.
  static constexpr const char* kPopUp = "SettingsPopUp";
  static constexpr const char* kSettingsButton = "SettingsButton";
  static constexpr const char* kSoundButton = "SoundButton";
  static constexpr const char* kMusicButton = "MusicButton";
  static constexpr const char* kVibrationButton = "VibrationButton";
  // The frame of the tap that opens the window, and a frame by which it has popped in.
  static constexpr int kOpenFrame = 10;
  static constexpr int kOpenedFrame = 40;

  // A run with this pointer script, at this size, ending after `frames` frames.
  ScriptedRun RunScripted(const TouchScript& script, int frames, ScreenSize size = {},
                          const std::vector<std::string>& extraArguments = {},
                          const Environment& environment = {});
  // Where the settings button is drawn at this size (a short run without touches); fails the test when
  // it is not drawn.
  std::optional<UiElement> SettingsButton(ScreenSize size = {});
  // The window's controls once it is open: a run that taps the settings button and waits.
  ScriptedRun OpenSettings(const UiElement& settingsButton, ScreenSize size = {});

  // The stored integers of the data folder's preferences file; empty when it is missing or unreadable.
  std::map<std::string, int> StoredIntegers() const;
  // Writes a preferences file holding these integers, as a previous run would have left it.
  void StoreIntegers(const std::map<std::string, int>& values) const;

 private:
  int _scripts = 0;
};

}  // namespace pb::e2e
