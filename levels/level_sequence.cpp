/*
 * Reads a level list from JSON, whole or not at all: a single fault rejects it, and the result
 * then carries a message in place of the sequence. ParseLevelSequence limits the size, parses the
 * text and lets FindFault judge the structure before it copies the keys, so the copying needs no
 * checks of its own. Messages quote the input, so long values are shortened and control characters
 * in the file name are replaced.
 */
#include "levels/level_sequence.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "content/level_file.h"

namespace pb {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFormat = "pencilbox-level-list";
constexpr int kVersion = 1;
constexpr std::size_t kMaxFileBytes = 1024u * 1024u;
constexpr std::size_t kMaxLevels = 10000;
constexpr std::size_t kMaxKeyBytes = 255;

// A short, single-line rendering of a value for error messages.
std::string Describe(const Json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  constexpr std::size_t kMaxShown = 40;
  // Non-ASCII characters are escaped and invalid UTF-8 is replaced instead of throwing. The text
  // is therefore plain ASCII, and the cut to 37 bytes plus "..." cannot split a character.
  std::string shown = value.dump(-1, ' ', true, Json::error_handler_t::replace);
  if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown - 3) + "...";
  return shown;
}

// "line L, column C" of the character at which the JSON parser stopped (byte counts from 1).
std::string DescribePosition(std::string_view text, std::size_t byte) {
  const std::size_t position = std::min(byte == 0 ? 0 : byte - 1, text.size());
  const std::string_view before = text.substr(0, position);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(position - lineStart + 1);
}

bool IsAssetKey(const Json& value) {
  if (!value.is_string()) return false;
  const auto& key = value.get_ref<const std::string&>();
  constexpr std::string_view kLevelExtension = ".json";
  // The length is tested first because the subtraction is unsigned and would wrap for a key
  // shorter than the extension.
  const bool hasExtension =
      key.size() >= kLevelExtension.size() &&
      key.compare(key.size() - kLevelExtension.size(), kLevelExtension.size(), kLevelExtension) == 0;
  return key.size() <= kMaxKeyBytes && !hasExtension && IsContainedRelativePath(key);
}

// The first fault of a parsed list, as "where: what"; nothing when the list is sound.
std::optional<std::string> FindFault(const Json& root) {
  if (!root.is_object()) return "expected a JSON object at the top level, got " + Describe(root);
  const auto format = root.find("format");
  if (format == root.end()) return "missing required field \"format\"";
  if (!format->is_string() || format->get_ref<const std::string&>() != kFormat) {
    return "format: expected \"" + std::string(kFormat) + "\", got " + Describe(*format);
  }
  const auto version = root.find("version");
  if (version == root.end()) return "missing required field \"version\"";
  if (!version->is_number_integer()) return "version: expected an integer, got " + Describe(*version);
  if (*version != kVersion) {
    return "version: unsupported version " + Describe(*version) + " (this game reads version " +
           std::to_string(kVersion) + ")";
  }
  // Comes after format and version, so a list of another kind or version is reported as such and
  // not by its fields. It comes before the listOfLevels lookup, so a misspelt "listoflevels" is
  // named as unknown instead of the right name being called missing.
  for (const auto& item : root.items()) {
    const std::string& key = item.key();
    if (key != "format" && key != "version" && key != "listOfLevels")
      return "unknown field " + Describe(Json(key));
  }
  const auto levels = root.find("listOfLevels");
  if (levels == root.end()) return "missing required field \"listOfLevels\"";
  if (!levels->is_array()) return "listOfLevels: expected an array, got " + Describe(*levels);
  if (levels->empty()) return "listOfLevels: the list needs at least one level";
  if (levels->size() > kMaxLevels) {
    return "listOfLevels: at most " + std::to_string(kMaxLevels) + " entries allowed, got " +
           std::to_string(levels->size());
  }
  // Stops at the first bad entry and names its position counted from 0: a bad third key is
  // reported as listOfLevels[2].
  for (std::size_t i = 0; i < levels->size(); ++i) {
    if (!IsAssetKey((*levels)[i])) {
      return "listOfLevels[" + std::to_string(i) +
             "]: expected a relative asset key without \"..\" or extension, such as "
             "\"levels/classic/house\", got " +
             Describe((*levels)[i]);
    }
  }
  return std::nullopt;
}

LevelSequenceResult Rejected(std::string_view fileName, const std::string& fault) {
  std::string name(fileName);
  for (char& c : name) {
    // The cast matters where char is signed: the bytes of a UTF-8 name from 0x80 up would be
    // negative, fall below 0x20 and turn into "?".
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return {std::nullopt, "level list " + name + ": " + fault};
}

}  // namespace

LevelSequenceResult ParseLevelSequence(std::string_view json, std::string_view fileName) {
  // The outer try turns other standard exceptions, such as a failed allocation, into a rejection
  // with their text.
  try {
    // Tested before parsing, so an oversized text costs no parsing work.
    if (json.size() > kMaxFileBytes) return Rejected(fileName, "larger than 1 MiB");
    Json root;
    try {
      root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& error) {
      // parse_error derives from Json::exception, so it has to be caught first; it alone carries
      // the byte position. A number too large for a double, such as 1e999, arrives in the second
      // handler.
      return Rejected(fileName, "not valid JSON (" + DescribePosition(json, error.byte) + ")");
    } catch (const Json::exception&) {
      return Rejected(fileName, "not valid JSON (a number is out of range)");
    }
    if (auto fault = FindFault(root)) return Rejected(fileName, *fault);
    LevelSequence sequence;
    // FindFault has proved that the field exists and holds only strings, so neither the lookup nor
    // get can fail on type. File order is kept, and repeated keys stay as separate entries.
    for (const Json& key : root["listOfLevels"]) sequence.listOfLevels.push_back(key.get<std::string>());
    return {std::move(sequence), {}};
  } catch (const std::exception& error) {
    return Rejected(fileName, std::string("cannot be read (") + error.what() + ")");
  }
}

}  // namespace pb
