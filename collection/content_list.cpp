/*
 * Parses a content list and checks it in order (syntax, format and version, then the list itself),
 * so a caller that gets a document back can read the list under its key without testing again.
 */
#include "collection/content_list.h"

#include "platform/error_log.h"

namespace pb {

std::optional<nlohmann::json> OpenContentList(std::string_view json, std::string_view format,
                                              std::string_view listKey, const std::string& where) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    LogError(where + "not a JSON object");
    return std::nullopt;
  }
  const auto formatField = document.find("format");
  const auto version = document.find("version");
  if (formatField == document.end() || *formatField != format || version == document.end() || *version != 1) {
    LogError(where + "expected format \"" + std::string(format) + "\" version 1");
    return std::nullopt;
  }
  const auto list = document.find(std::string(listKey));
  if (list == document.end() || !list->is_array()) {
    LogError(where + std::string(listKey) + ": expected a list");
    return std::nullopt;
  }
  return document;
}

}  // namespace pb
