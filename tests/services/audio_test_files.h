#pragma once
// Audio folders for the audio tests: small WAV clips and configurations naming them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/asset_loader.h"

namespace pb::testing {

inline std::string U16(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string U32(std::uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }

// A mono 16-bit WAV file of `frames` frames.
inline std::string WavBytes(std::uint32_t frames) {
  const std::string data(frames * 2, '\x10');
  const std::string chunks = "fmt " + U32(16) + U16(1) + U16(1) + U32(22050) + U32(44100) + U16(2) + U16(16) +
                             "data" + U32(static_cast<std::uint32_t>(data.size())) + data;
  return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The clip fields of a configuration, in the file's order.
inline constexpr const char* kAudioClipFields[] = {
    "levelWonSound",  "buttonUISound", "colorButtonUISound", "borderStepWonSound", "coloringStepWonSound",
    "nextLevelSound", "drawingClip",   "coloringClip",       "backgroundMusic",    "failSound",
    "hintClip"};

// `<prefix>.json` in `folder`, naming `<prefix>-<field>.wav` for every field (each written, `frames` long,
// and one frame longer per field), with the drawing volume given and every other volume 0.5.
inline void WriteAudioConfig(const std::filesystem::path& folder, const std::string& prefix,
                             float drawingVolume = 0.5f, std::uint32_t frames = 10) {
  nlohmann::json config = {{"format", "pencilbox-audio-config"}, {"version", 1}};
  for (const char* field : kAudioClipFields) {
    const std::string name = prefix + "-" + field + ".wav";
    config[field] = name;
    WriteFile(folder / name, WavBytes(frames++));
  }
  for (const char* volume :
       {"levelWonVolume", "buttonUISoundVolume", "colorButtonUIVolume", "borderStepWonVolume",
        "coloringStepWonVolume", "nextLevelVolume", "coloringVolume", "musicVolume"})
    config[volume] = 0.5;
  config["drawingVolume"] = drawingVolume;
  WriteFile(folder / (prefix + ".json"), config.dump());
}

// Frames of a headless run: each completes every load started before it.
inline void PumpFrames(AssetLoader& assets, int frames) {
  for (int i = 0; i < frames; ++i) assets.PumpCompletions();
}

}  // namespace pb::testing
