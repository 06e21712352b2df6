#pragma once
// The common head of the game's generated content lists: {"format": ..., "version": 1, <list>: [...]}.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

// The parsed document when its head is right and `listKey` holds a list; otherwise nullopt, with the
// reason logged after `where` (which names the file).
std::optional<nlohmann::json> OpenContentList(std::string_view json, std::string_view format,
                                              std::string_view listKey, const std::string& where);

}  // namespace pb
