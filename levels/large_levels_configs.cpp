#include "levels/large_levels_configs.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/error_log.h"

namespace pb {

LargeLevelsConfigs LoadLargeLevelsConfigs(std::string_view json, std::string_view fileName,
                                          PreferencesStore& preferences) {
  LargeLevelsConfigs configs;
  const std::string where = "large picture list " + std::string(fileName) + ": ";
  const auto document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    LogError(where + "not a JSON object");
    return configs;
  }
  const auto format = document.find("format");
  const auto version = document.find("version");
  if (format == document.end() || *format != "pencilbox-large-list" || version == document.end() ||
      *version != 1) {
    LogError(where + "expected format \"pencilbox-large-list\" version 1");
    return configs;
  }
  const auto levels = document.find("levels");
  if (levels == document.end() || !levels->is_array()) {
    LogError(where + "levels: expected a list");
    return configs;
  }
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const auto& entry = (*levels)[i];
    auto text = [&entry](const char* key) {
      const auto it = entry.find(key);
      return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto openLevel = entry.is_object() ? entry.find("openLevel") : entry.end();
    const auto forReward = entry.is_object() ? entry.find("forReward") : entry.end();
    const bool valid = entry.is_object() && !text("ID").empty() && !text("level").empty() &&
                       openLevel != entry.end() && openLevel->is_number_integer() && *openLevel >= 0 &&
                       *openLevel <= std::numeric_limits<int>::max() &&
                       (forReward == entry.end() || forReward->is_boolean());
    if (!valid) {
      LogError(where + "levels[" + std::to_string(i) +
               "]: expected ID, level, openLevel and forReward; skipped");
      continue;
    }
    configs.levels.emplace_back(preferences, text("ID"), text("level"), openLevel->get<int>(),
                                forReward != entry.end() && forReward->get<bool>());
  }
  return configs;
}

}  // namespace pb
