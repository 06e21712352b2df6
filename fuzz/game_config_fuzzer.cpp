// libFuzzer target: any bytes as a remote configuration file, read by the SDK stand-in as the game reads
// its default and its downloaded layers, then line by line as key=value overrides. Every field keeps a
// value of its range, the level sequence text never yields a position outside the list, and a refused
// override changes nothing.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <tuple>

#include "fuzz/fuzz_support.h"
#include "levels/my_tools.h"
#include "platform/vantor/vantor_game_config.h"
#include "platform/vantor/vantor_stand_in.h"

namespace {

// The number of levels of a list the sequence indexes.
constexpr int kAuthoredLevels = 40;

auto Fields(const pb::VantorGameConfig& c) {
  return std::tuple(c.gameplay_blockWhenNoInternet, c.gameplay_gameMode, c.gameplay_finalWindowMode,
                    c.gameplay_sequence, std::bit_cast<std::uint32_t>(c.gameplay_levelsSpeed),
                    std::bit_cast<std::uint32_t>(c.gameplay_dragSensitive), c.gameplay_lineDrawing,
                    c.gameplay_musicState, c.gameplay_audioConfigIndex, c.gameplay_autoColoringModeForReward,
                    c.gameplay_pencilsGallery, c.gameplay_largeLevelsGallery, c.gameplay_mainUIView,
                    c.gameplay_largeLevelsPresentationMode, c.ui_settingsLayout);
}

void RequireSound(const pb::VantorGameConfig& config) {
  PB_FUZZ_REQUIRE(std::isfinite(config.gameplay_levelsSpeed));
  PB_FUZZ_REQUIRE(std::isfinite(config.gameplay_dragSensitive));
  for (const int position :
       pb::MyTools::ConvertNumStringToIntList(config.gameplay_sequence, 0, kAuthoredLevels))
    PB_FUZZ_REQUIRE(position >= 0 && position < kAuthoredLevels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = pb::fuzz::AsText(data, size);
  const std::filesystem::path file = pb::fuzz::ScratchFolder() / "remote_config.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  const pb::VantorStandIn standIn({.defaultConfigFile = file});
  pb::VantorGameConfig config = standIn.GameConfig();
  RequireSound(config);

  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    const std::string verdict = pb::CheckGameConfigOverride(key, value);
    const pb::VantorGameConfig before = config;
    const std::string fault = pb::ApplyGameConfigOverride(config, key, value);
    PB_FUZZ_REQUIRE(fault == verdict);
    if (!fault.empty()) PB_FUZZ_REQUIRE(Fields(config) == Fields(before));
    RequireSound(config);
  }
  return 0;
}
