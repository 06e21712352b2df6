/*
 * Turns a JSON list of emoji into a map from hexcode to annotation, and separately turns one
 * annotation into a level id, falling back on the hexcode.
 */
#include "tools/level-catalog/picture_names.h"

#include <nlohmann/json.hpp>

namespace pb::level_catalog {

Annotations ParseAnnotations(std::string_view json) {
  Annotations annotations;
  // With exceptions turned off, malformed JSON gives a discarded value, which fails the array test
  // below just as a document of another type does.
  const auto document = nlohmann::json::parse(json, nullptr, false);
  if (!document.is_array()) {
    annotations.error = "expected a JSON list of emoji";
    return annotations;
  }
  for (const auto& emoji : document) {
    if (!emoji.is_object()) continue;
    const auto hexcode = emoji.find("hexcode");
    const auto annotation = emoji.find("annotation");
    if (hexcode == emoji.end() || annotation == emoji.end() || !hexcode->is_string() ||
        !annotation->is_string())
      continue;
    // emplace keeps the first annotation when a hexcode comes twice.
    annotations.byHexcode.emplace(hexcode->get<std::string>(), annotation->get<std::string>());
  }
  return annotations;
}

std::string LevelIdFor(std::string_view annotation, std::string_view hexcode) {
  constexpr std::size_t kMaxLength = 64;
  std::string id;
  bool gap = false;
  for (const char c : annotation) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool capital = c >= 'A' && c <= 'Z';
    // An apostrophe (ASCII or UTF-8) joins the word it belongs to: "woman's boot" -> "womans-boot".
    if (c == '\'' || (static_cast<unsigned char>(c) >= 0x80 && !letter)) continue;
    if (!letter && !capital) {
      // The '-' waits until another letter or digit follows, so "Red apple!" gives "red-apple"
      // with none at either end.
      gap = !id.empty();
      continue;
    }
    if (gap) id += '-';
    gap = false;
    id += capital ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // The cut may leave a '-' last, so the trimming has to come after it.
  if (id.size() > kMaxLength) id.resize(kMaxLength);
  while (!id.empty() && id.back() == '-') id.pop_back();
  if (id.empty()) {
    for (const char c : hexcode) id += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return id;
}

}  // namespace pb::level_catalog
