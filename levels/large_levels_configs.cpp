/*
 * Turns the text of a large picture list into records. The document's head is checked first, and a
 * fault there gives an empty list; after that each entry stands alone, so a bad one is logged and
 * dropped while the others keep their order. Icon names are checked and joined to the list's
 * folder, but no icon file is opened here.
 */
#include "levels/large_levels_configs.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/error_log.h"

namespace pb {
namespace {

// An icon name: relative, '/'-separated, without "." or ".." parts, ending in ".png".
bool IsIconName(const std::string& name) {
  if (name.empty() || name.front() == '/' || !name.ends_with(".png") || name.find('\\') != std::string::npos)
    return false;
  // Without a further slash, end becomes the length and start one past it, which ends the loop:
  // "a/b.png" gives "a", then "b.png", then start 8 against size 7. "a//b.png" fails on its empty
  // part.
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = std::string_view(name).substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// The gallery icon file an entry names, beside the list file (read when first shown); a bad name is
// logged and left empty.
std::filesystem::path IconFile(const nlohmann::json& entry, const std::filesystem::path& folder,
                               const std::string& where) {
  const auto icon = entry.find("icon");
  if (icon == entry.end()) return {};
  if (!icon->is_string() || !IsIconName(icon->get<std::string>())) {
    LogError(where + "icon: expected a relative PNG file name; no icon");
    return {};
  }
  return folder / icon->get<std::string>();
}

}  // namespace

LargeLevelsConfigs LoadLargeLevelsConfigs(std::string_view json, std::string_view fileName,
                                          PreferencesStore& preferences) {
  LargeLevelsConfigs configs;
  const std::string where = "large picture list " + std::string(fileName) + ": ";
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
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
    // The object test comes first, so the lookups in text run on objects only. The upper bound
    // guards the later get<int>: 3000000000 is refused here instead of being narrowed. A missing
    // forReward is accepted and reads as false.
    const bool valid = entry.is_object() && !text("ID").empty() && !text("level").empty() &&
                       openLevel != entry.end() && openLevel->is_number_integer() && *openLevel >= 0 &&
                       *openLevel <= std::numeric_limits<int>::max() &&
                       (forReward == entry.end() || forReward->is_boolean());
    if (!valid) {
      LogError(where + "levels[" + std::to_string(i) +
               "]: expected ID, level, openLevel and forReward; skipped");
      continue;
    }
    const std::string entryWhere = where + "levels[" + std::to_string(i) + "].";
    LargeLevelData& record =
        configs.levels.emplace_back(preferences, text("ID"), text("level"), openLevel->get<int>(),
                                    forReward != entry.end() && forReward->get<bool>());
    // The reference holds only until the next emplace_back, which may move the records, so the
    // icon is set at once.
    record.DefaultIconFile = IconFile(entry, std::filesystem::path(fileName).parent_path(), entryWhere);
  }
  return configs;
}

}  // namespace pb
