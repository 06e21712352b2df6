#pragma once
// The project-wide composition: every service once, in a fixed order, by type.
#include <filesystem>
#include <memory>
#include <string>

namespace pb {

class Container;
class PreferencesStore;
struct UiLook;

struct ProjectInstaller {
  // Where the authored data lives: level lists and levels under "levels".
  std::filesystem::path contentFolder;
  // Headless runs play sound to OpenAL's null output (see platform/audio/audio_device.h).
  bool headless = false;
  // --debug: the pencil collection is the debug list (pencils/debug_pencils.json).
  bool debug = false;
  // The device language (or --lang): the text styles and the SDK's strings follow it.
  std::string language = "en";
  // The interface's look, for the windows made on demand (the rating pop-up).
  std::shared_ptr<const UiLook> look;

  void InstallBindings(Container& container, PreferencesStore& preferences) const;
};

}  // namespace pb
