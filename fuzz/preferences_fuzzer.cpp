// libFuzzer target: any bytes as the player's preferences file. A damaged file is logged and kept aside
// byte for byte; a sound one is left as it was, and every value it holds survives the next save.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/error_log.h"
#include "platform/preferences_store.h"

namespace {

constexpr const char* kProbeKey = "fuzz probe";

std::string ReadBack(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// Every value of `values` that the store keeps (texts and 32-bit integers) reads back unchanged.
bool HoldsEveryValue(const pb::PreferencesStore& store, const nlohmann::json& values) {
  for (const auto& [key, value] : values.items()) {
    if (key == kProbeKey) continue;
    if (value.is_string()) {
      if (!store.HasKey(key) || store.GetString(key, "-") != value.get<std::string>()) return false;
    } else if (IsInt32(value)) {
      if (!store.HasKey(key) || store.GetInt(key, -1) != value.get<int>() ||
          store.GetInt(key, 1) != value.get<int>())
        return false;
    } else if (store.HasKey(key)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(pb::fuzz::AsText(data, size));
  const std::filesystem::path file = pb::fuzz::ScratchFolder() / "preferences.json";
  std::filesystem::path aside = file;
  aside += ".corrupt";
  std::filesystem::remove(aside);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  const pb::ErrorLogCapture log;
  pb::PreferencesStore store(file);
  if (log.Contains("is damaged (")) {
    PB_FUZZ_REQUIRE(!std::filesystem::exists(file));
    PB_FUZZ_REQUIRE(ReadBack(aside) == bytes);
    PB_FUZZ_REQUIRE(!store.HasKey(kProbeKey));
    return 0;
  }
  PB_FUZZ_REQUIRE(ReadBack(file) == bytes);
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  PB_FUZZ_REQUIRE(document.is_object() && document.contains("values"));
  const nlohmann::json& values = document["values"];
  PB_FUZZ_REQUIRE(HoldsEveryValue(store, values));

  // A set rewrites the file: reading it again loses nothing and reports nothing.
  store.SetInt(kProbeKey, 42);
  const pb::ErrorLogCapture reloadLog;
  const pb::PreferencesStore reloaded(file);
  PB_FUZZ_REQUIRE(reloadLog.Lines().empty());
  PB_FUZZ_REQUIRE(reloaded.GetInt(kProbeKey) == 42);
  PB_FUZZ_REQUIRE(HoldsEveryValue(reloaded, values));
  return 0;
}
