/*
 * Renders the clips of each configuration, encodes them as WAV bytes and writes the JSON that
 * refers to them. Clip names are built from a configuration's prefix in two places, once when
 * rendering and once in the JSON, so a name changed in one must change in the other. The two
 * drawing loops carry no prefix and are rendered once, after the configurations' own clips.
 * Everything stays in memory as names and bytes for the caller to store.
 */
#include "tools/sound-gen/sound_set.h"

#include <nlohmann/json.hpp>

#include "tools/sound-gen/character.h"
#include "tools/sound-gen/music.h"
#include "tools/sound-gen/one_shots.h"
#include "tools/sound-gen/textures.h"
#include "tools/sound-gen/wav_writer.h"

namespace pb::sound {
namespace {

constexpr const char* kDrawingLoop = "drawing-loop.wav";
constexpr const char* kColoringLoop = "coloring-loop.wav";

// One sound configuration: its own clips (named with its prefix) over the shared drawing loops.
struct Configuration {
  const char* jsonName;
  const char* prefix;
  // Held by reference, so the character must outlive the configuration.
  const Character& character;
  Signal (*music)(const Character&);
};

// An empty prefix leaves the plain clip names to the first entry; a further entry needs a prefix
// of its own, or its clips would take the same file names.
std::vector<Configuration> Configurations() {
  return {{"default.json", "", BrightCharacter(), BrightMusic},
          {"corvane.json", "corvane-", WarmCharacter(), WarmMusic}};
}

std::string Named(const Configuration& configuration, const char* name) {
  return std::string(configuration.prefix) + name;
}

// The fields in their order, with volumes that balance the mastered clips against each other in play:
// interface taps and drawing loops sit under the music and the rewards.
std::string ConfigurationJson(const Configuration& configuration) {
  // Prefix first, then the extension: "win.wav" under "corvane-" becomes "corvane-win.ogg".
  const auto clip = [&configuration](const char* name) { return ShippedName(Named(configuration, name)); };
  // The ordered variant keeps the fields as inserted; the plain json type would sort them by key.
  nlohmann::ordered_json json;
  json["format"] = "pencilbox-audio-config";
  json["version"] = 1;
  json["levelWonSound"] = clip("win.wav");
  json["levelWonVolume"] = 0.8;
  json["buttonUISound"] = clip("button.wav");
  json["buttonUISoundVolume"] = 0.6;
  json["colorButtonUISound"] = clip("color-button.wav");
  json["colorButtonUIVolume"] = 0.6;
  json["borderStepWonSound"] = clip("border-step.wav");
  json["borderStepWonVolume"] = 0.7;
  json["coloringStepWonSound"] = clip("coloring-step.wav");
  json["coloringStepWonVolume"] = 0.7;
  json["nextLevelSound"] = clip("next-level.wav");
  json["nextLevelVolume"] = 0.7;
  // Named without the prefix, so both configurations point at the same file.
  json["drawingClip"] = ShippedName(kDrawingLoop);
  json["drawingVolume"] = 0.4;
  json["coloringClip"] = ShippedName(kColoringLoop);
  json["coloringVolume"] = 0.35;
  json["backgroundMusic"] = clip("music.wav");
  json["musicVolume"] = 0.5;
  json["failSound"] = clip("fail.wav");
  json["hintClip"] = clip("hint.wav");
  return json.dump(2) + "\n";
}

}  // namespace

// A name without the ".wav" ending is kept whole and still gets ".ogg", so "music" also gives
// "music.ogg".
std::string ShippedName(std::string_view wavName) {
  constexpr std::string_view kWav = ".wav";
  if (wavName.ends_with(kWav)) wavName.remove_suffix(kWav.size());
  return std::string(wavName) + ".ogg";
}

std::vector<RenderedClip> RenderClips() {
  std::vector<RenderedClip> clips;
  // Fills in what the one-shots share: their rate, not looping, tonal. Music and textures differ
  // in these flags and are pushed directly.
  const auto oneShot = [&clips](std::string name, Signal samples) {
    clips.push_back({std::move(name), kOneShotRate, false, true, std::move(samples)});
  };
  // Eight one-shots and one music loop per configuration, so two configurations and the two shared
  // loops make 20 clips.
  for (const Configuration& configuration : Configurations()) {
    const Character& character = configuration.character;
    oneShot(Named(configuration, "win.wav"), WinSound(character));
    oneShot(Named(configuration, "button.wav"), ButtonSound(character));
    oneShot(Named(configuration, "color-button.wav"), ColorButtonSound(character));
    oneShot(Named(configuration, "border-step.wav"), BorderStepWonSound(character));
    oneShot(Named(configuration, "coloring-step.wav"), ColoringStepWonSound(character));
    oneShot(Named(configuration, "next-level.wav"), NextLevelSound(character));
    oneShot(Named(configuration, "fail.wav"), FailSound(character));
    oneShot(Named(configuration, "hint.wav"), HintSound(character));
    clips.push_back(
        {Named(configuration, "music.wav"), kMusicRate, true, true, configuration.music(character)});
  }
  clips.push_back({kDrawingLoop, kTextureRate, true, false, PencilLoop()});
  clips.push_back({kColoringLoop, kTextureRate, true, false, CrayonLoop()});
  return clips;
}

std::vector<SoundFile> GenerateSoundSet() {
  std::vector<SoundFile> files;
  for (const RenderedClip& clip : RenderClips()) {
    files.push_back({clip.fileName, EncodeWav(clip.samples, clip.sampleRate)});
  }
  // The JSON files follow all the WAV files, which makes 22 entries in the result.
  for (const Configuration& configuration : Configurations()) {
    files.push_back({configuration.jsonName, ConfigurationJson(configuration)});
  }
  return files;
}

}  // namespace pb::sound
