/*
 * Turns the JSON text of an audio configuration into an AudioConfig. The document must first parse
 * as an object and carry the right format and version. Two tables then pair each JSON key with the
 * member it fills, and one loop per table checks and copies the values. Errors are logged and
 * never stop the remaining fields from being read.
 */
#include "services/audio_config.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/error_log.h"

namespace pb {
namespace {

struct ClipField {
  const char* name;
  // A pointer to member, so one loop can fill a different field of the config for each table row.
  std::string AudioConfig::*clip;
};

struct VolumeField {
  const char* name;
  float AudioConfig::*volume;
};

constexpr ClipField kClipFields[] = {
    {"levelWonSound", &AudioConfig::levelWonSound},
    {"buttonUISound", &AudioConfig::buttonUISound},
    {"colorButtonUISound", &AudioConfig::colorButtonUISound},
    {"borderStepWonSound", &AudioConfig::borderStepWonSound},
    {"coloringStepWonSound", &AudioConfig::coloringStepWonSound},
    {"nextLevelSound", &AudioConfig::nextLevelSound},
    {"drawingClip", &AudioConfig::drawingClip},
    {"coloringClip", &AudioConfig::coloringClip},
    {"backgroundMusic", &AudioConfig::backgroundMusic},
    {"failSound", &AudioConfig::failSound},
    {"hintClip", &AudioConfig::hintClip},
};

constexpr VolumeField kVolumeFields[] = {
    {"levelWonVolume", &AudioConfig::levelWonVolume},
    {"buttonUISoundVolume", &AudioConfig::buttonUISoundVolume},
    {"colorButtonUIVolume", &AudioConfig::colorButtonUIVolume},
    {"borderStepWonVolume", &AudioConfig::borderStepWonVolume},
    {"coloringStepWonVolume", &AudioConfig::coloringStepWonVolume},
    {"nextLevelVolume", &AudioConfig::nextLevelVolume},
    {"drawingVolume", &AudioConfig::drawingVolume},
    {"coloringVolume", &AudioConfig::coloringVolume},
    {"musicVolume", &AudioConfig::musicVolume},
};

// A clip must stay inside the configuration's folder: a relative name without "..".
bool IsClipName(const std::string& name) {
  const std::filesystem::path path(name);
  // The root name is tested as well because on Windows a path such as "C:tap.ogg" has a drive yet
  // is not absolute.
  if (name.empty() || path.is_absolute() || path.has_root_name()) return false;
  for (const auto& part : path) {
    // Compares whole path parts: "sounds/../tap.ogg" is refused, while "tap..ogg" passes.
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

AudioConfig LoadAudioConfig(std::string_view json, std::string_view fileName) {
  AudioConfig config;
  const std::string where = "audio configuration " + std::string(fileName) + ": ";
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches.
  const auto document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    LogError(where + "not a JSON object");
    return config;
  }
  const auto format = document.find("format");
  const auto version = document.find("version");
  // The tests for end() come first, since a missing key has no value to compare.
  if (format == document.end() || *format != "pencilbox-audio-config" || version == document.end() ||
      *version != 1) {
    LogError(where + "expected format \"pencilbox-audio-config\" version 1");
    return config;
  }
  for (const ClipField& field : kClipFields) {
    const auto value = document.find(field.name);
    if (value == document.end()) {
      // Only an absent key lands here; an empty string is refused by IsClipName and logged in the
      // next branch.
      LogError(where + field.name + ": missing; no clip");
    } else if (!value->is_string() || !IsClipName(value->get<std::string>())) {
      LogError(where + field.name + ": expected a file name inside the configuration's folder; no clip");
    } else {
      config.*field.clip = value->get<std::string>();
    }
  }
  for (const VolumeField& field : kVolumeFields) {
    const auto value = document.find(field.name);
    if (value == document.end()) {
      // Nothing is assigned, so the field keeps the 1 it was constructed with.
      LogError(where + field.name + ": missing; using 1");
    } else if (!value->is_number() || value->get<double>() < 0.0 || value->get<double>() > 1.0) {
      // The type is checked before get, which would throw on a string. Both ends of the range are
      // accepted; 1.5 is not clamped but rejected, and the volume stays 1.
      LogError(where + field.name + ": expected a number from 0 to 1; using 1");
    } else {
      config.*field.volume = value->get<float>();
    }
  }
  return config;
}

}  // namespace pb
