#pragma once
// The game's part of the remote configuration, as the publisher SDK delivers it, and how a layer of it
// is read from JSON or from one key=value override.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace pb {

// A field that no layer sets keeps the zero value of its type.
struct VantorGameConfig {
  std::int32_t gameplay_blockWhenNoInternet = 0;
  std::int32_t gameplay_gameMode = 0;
  std::int32_t gameplay_finalWindowMode = 0;
  std::string gameplay_sequence;
  float gameplay_levelsSpeed = 0.0f;
  float gameplay_dragSensitive = 0.0f;
  std::int32_t gameplay_lineDrawing = 0;
  std::int32_t gameplay_musicState = 0;
  std::int32_t gameplay_audioConfigIndex = 0;
  std::int32_t gameplay_autoColoringModeForReward = 0;
  std::int32_t gameplay_pencilsGallery = 0;
  std::int32_t gameplay_largeLevelsGallery = 0;
  std::int32_t gameplay_mainUIView = 0;
  std::int32_t gameplay_largeLevelsPresentationMode = 0;
  // Which settings interface the game scene carries: 0 the pop-up window, 1 the slide-out group.
  std::int32_t ui_settingsLayout = 0;
};

// Layers a JSON object over the record: every known key of the right type replaces the field, a key
// that is unknown or of the wrong type is logged (naming `source`) and skipped, absent keys stay.
// Integer fields take JSON integers that fit 32 bits, float fields any number in float range, text
// fields strings. A layer that is not an object is logged and changes nothing.
void ApplyGameConfigLayer(VantorGameConfig& config, const nlohmann::json& layer, std::string_view source);

// Parses `value` by the type of the field named `key` and stores it. Integers are decimal 32-bit,
// floats decimal finite numbers, texts are taken as given. Returns an empty string on success, else a
// one-line reason; the record is then unchanged.
std::string ApplyGameConfigOverride(VantorGameConfig& config, std::string_view key, std::string_view value);

}  // namespace pb
