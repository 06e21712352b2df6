/*
 * Fills a VantorGameConfig from whole JSON layers and from single key=value texts. Both ways look
 * the key up in one table that pairs it with a pointer to the record's member, and std::visit then
 * picks the StoreJson or StoreText overload for that member's type. The overloads check a value
 * before writing it, so a rejected one leaves what an earlier layer stored. A layer logs each
 * fault and goes on with its next key, while an override hands the fault back to its caller.
 */
#include "platform/vantor/vantor_game_config.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/error_log.h"

namespace pb {
namespace {

using IntField = std::int32_t VantorGameConfig::*;
using FloatField = float VantorGameConfig::*;
using TextField = std::string VantorGameConfig::*;

// The variant's alternative doubles as the field's type, so a new entry in kFields needs no
// further dispatch code. The array's size must match its entries: a spare element would have an
// empty key and a null member pointer, which a lookup of "" would find.
struct Field {
  std::string_view key;
  std::variant<IntField, FloatField, TextField> member;
};

// The keys under which the remote configuration carries each field.
constexpr std::array<Field, 15> kFields = {{
    {"gameplay_blockWhenNoInternet", &VantorGameConfig::gameplay_blockWhenNoInternet},
    {"gameplay_gameMode", &VantorGameConfig::gameplay_gameMode},
    {"gameplay_finalWindowMode", &VantorGameConfig::gameplay_finalWindowMode},
    {"gameplay_sequence", &VantorGameConfig::gameplay_sequence},
    {"gameplay_levelsSpeed", &VantorGameConfig::gameplay_levelsSpeed},
    {"gameplay_dragSensitive", &VantorGameConfig::gameplay_dragSensitive},
    {"gameplay_lineDrawing", &VantorGameConfig::gameplay_lineDrawing},
    {"gameplay_musicState", &VantorGameConfig::gameplay_musicState},
    {"gameplay_audioConfigIndex", &VantorGameConfig::gameplay_audioConfigIndex},
    {"gameplay_autoColoringModeForReward", &VantorGameConfig::gameplay_autoColoringModeForReward},
    {"gameplay_pencilsGallery", &VantorGameConfig::gameplay_pencilsGallery},
    {"gameplay_largeLevelsGallery", &VantorGameConfig::gameplay_largeLevelsGallery},
    {"gameplay_mainUIView", &VantorGameConfig::gameplay_mainUIView},
    {"gameplay_largeLevelsPresentationMode", &VantorGameConfig::gameplay_largeLevelsPresentationMode},
    {"ui_settingsLayout", &VantorGameConfig::ui_settingsLayout},
}};

// Matches the whole key, case included. The result points into the constant table, so it stays
// valid for the whole run.
const Field* FindField(std::string_view key) {
  for (const Field& field : kFields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

// Offending values are shown shortened in messages.
constexpr std::size_t kMaxShown = 40;

std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump();
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

std::string Shown(std::string_view value) {
  if (value.size() > kMaxShown) return "'" + std::string(value.substr(0, kMaxShown)) + "...'";
  return "'" + std::string(value) + "'";
}

// Both limits are held in 64 bits so that the comparisons in StoreJson happen before any
// narrowing.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Each returns an empty string when the value was stored, else why it was not.
std::string StoreJson(VantorGameConfig& config, IntField member, const nlohmann::json& value) {
  // The JSON type decides, not the value: 3.0 is a floating-point number and true a boolean, so
  // both are refused here.
  if (!value.is_number_integer()) return "expects an integer, got " + Shown(value);
  // The parser keeps non-negative integers as unsigned, and these must be compared as such. Read
  // as signed, 18446744073709551615 would turn into -1 and pass; compared unsigned, it exceeds
  // 2147483647 and is refused.
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kIntMax)
                        : value.get<std::int64_t>() >= kIntMin && value.get<std::int64_t>() <= kIntMax;
  if (!fits) return "is out of 32-bit range: " + Shown(value);
  config.*member = static_cast<std::int32_t>(value.get<std::int64_t>());
  return {};
}

std::string StoreJson(VantorGameConfig& config, FloatField member, const nlohmann::json& value) {
  if (!value.is_number()) return "expects a number, got " + Shown(value);
  const double number = value.get<double>();
  // Written as a negated <= so that NaN, for which every comparison is false, is refused too. The
  // check precedes the cast because converting a double such as 1e39, beyond float's range, is
  // undefined.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
    return "is out of float range: " + Shown(value);
  }
  config.*member = static_cast<float>(number);
  return {};
}

std::string StoreJson(VantorGameConfig& config, TextField member, const nlohmann::json& value) {
  if (!value.is_string()) return "expects a string, got " + Shown(value);
  config.*member = value.get<std::string>();
  return {};
}

std::string StoreText(VantorGameConfig& config, IntField member, std::string_view text) {
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc::result_out_of_range) return "is out of 32-bit range: " + Shown(text);
  // from_chars stops at the first character it cannot use, so "12abc" yields 12 with `end` at the
  // "a"; comparing `end` with the end of the text refuses it. Empty text, a leading space and a
  // leading "+" already fail as errors.
  if (error != std::errc() || end != text.data() + text.size()) {
    return "expects a decimal integer, got " + Shown(text);
  }
  config.*member = number;
  return {};
}

std::string StoreText(VantorGameConfig& config, FloatField member, std::string_view text) {
  float number = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc::result_out_of_range) return "is out of float range: " + Shown(text);
  // from_chars also reads "inf" and "nan" without an error, hence the finiteness check. An
  // exponent is accepted: "1e3" stores 1000.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    return "expects a decimal number, got " + Shown(text);
  }
  config.*member = number;
  return {};
}

std::string StoreText(VantorGameConfig& config, TextField member, std::string_view text) {
  config.*member = std::string(text);
  return {};
}

}  // namespace

void ApplyGameConfigLayer(VantorGameConfig& config, const nlohmann::json& layer, std::string_view source) {
  const std::string prefix = "Remote configuration " + std::string(source) + ": ";
  if (!layer.is_object()) {
    LogError(prefix + "expected a JSON object, got " + Shown(layer) + "; layer skipped");
    return;
  }
  for (const auto& item : layer.items()) {
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    const Field* field = FindField(key);
    if (field == nullptr) {
      LogError(prefix + "unknown key \"" + key + "\"; skipped");
      continue;
    }
    // The lambda is instantiated once per member type, and overload resolution on `member` selects
    // the matching StoreJson.
    const std::string fault =
        std::visit([&](auto member) { return StoreJson(config, member, value); }, field->member);
    if (!fault.empty()) LogError(prefix + "\"" + key + "\" " + fault + "; skipped");
  }
}

std::string ApplyGameConfigOverride(VantorGameConfig& config, std::string_view key, std::string_view value) {
  const Field* field = FindField(key);
  if (field == nullptr) return "unknown key " + Shown(key);
  const std::string fault =
      std::visit([&](auto member) { return StoreText(config, member, value); }, field->member);
  // The key supplies the subject of the sentence: "two" for gameplay_gameMode gives
  // "gameplay_gameMode expects a decimal integer, got 'two'".
  return fault.empty() ? fault : std::string(key) + " " + fault;
}

}  // namespace pb
