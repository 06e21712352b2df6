/*
 * Turns the text of a pencil list into PencilData records. OpenContentList checks the head, then
 * each entry is read on its own, so a bad one costs only itself and the rest keep their authored
 * order. An entry is filled in a local record and handed over only when complete.
 */
#include "collection/pencil_configs.h"

#include <limits>
#include <optional>
#include <set>

#include "collection/content_list.h"
#include "platform/error_log.h"

namespace pb {

namespace {

// One entry, or nullopt with the reason in `error`.
std::optional<PencilData> ReadPencil(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object()) {
    error = "expected a pencil record";
    return std::nullopt;
  }
  PencilData pencil;
  const auto id = entry.find("ID");
  if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
    error = "ID: expected a text that is not empty";
    return std::nullopt;
  }
  pencil.ID = id->get<std::string>();
  const auto openLevel = entry.find("OpenLevel");
  // The type test comes first, so 3.0 is refused as a float. The upper bound keeps the later
  // get<int> from narrowing: 2147483648 is refused too.
  if (openLevel == entry.end() || !openLevel->is_number_integer() || *openLevel < 0 ||
      *openLevel > std::numeric_limits<int>::max()) {
    error = "OpenLevel: expected a whole number from 0";
    return std::nullopt;
  }
  pencil.OpenLevel = openLevel->get<int>();
  // Pairs each key with the member it fills, so one loop reads all seven sprites; each is
  // required.
  const std::pair<const char*, SpriteAsset PencilData::*> sprites[] = {
      {"IconInGallery", &PencilData::IconInGallery},
      {"BackInProgress", &PencilData::BackInProgress},
      {"FrontInProgress", &PencilData::FrontInProgress},
      {"GameplayPencilColorBody", &PencilData::GameplayPencilColorBody},
      {"GameplayPencilDetails", &PencilData::GameplayPencilDetails},
      {"PencilTip", &PencilData::PencilTip},
      {"Shadow", &PencilData::Shadow},
  };
  for (const auto& [key, field] : sprites) {
    const auto value = entry.find(key);
    std::optional<SpriteAsset> sprite = value == entry.end() ? std::nullopt : ReadSpriteAsset(*value, error);
    if (!sprite) {
      error = std::string(key) + ": " + (value == entry.end() ? "missing" : error);
      return std::nullopt;
    }
    pencil.*field = std::move(*sprite);
  }
  return pencil;
}

}  // namespace

PencilConfigs LoadPencilConfigs(std::string_view json, std::string_view fileName) {
  PencilConfigs configs;
  const std::string where = "pencil list " + std::string(fileName) + ": ";
  const std::optional<nlohmann::json> document = OpenContentList(json, "pencilbox-pencils", "Pencils", where);
  if (document) {
    const nlohmann::json& pencils = document->at("Pencils");
    // IDs accepted so far: insert reports false on a repeat, so the first pencil with an ID wins.
    // An entry that ReadPencil refused does not claim its ID.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < pencils.size(); ++i) {
      const std::string entryWhere = where + "Pencils[" + std::to_string(i) + "]: ";
      std::string error;
      std::optional<PencilData> pencil = ReadPencil(pencils[i], error);
      if (!pencil) {
        LogError(entryWhere + error + "; skipped");
      } else if (!ids.insert(pencil->ID).second) {
        LogError(entryWhere + "the ID \"" + pencil->ID + "\" is already taken; skipped");
      } else {
        configs.Pencils.push_back(std::move(*pencil));
      }
    }
  }
  // Also reached when the head was refused, so a broken file logs its cause and then this line.
  if (configs.Pencils.empty()) LogError(where + "no pencils");
  return configs;
}

}  // namespace pb
