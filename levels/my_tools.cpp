/*
 * Turns a space-separated text into a list of ints, in input order and with duplicates kept. The
 * text is cut at ' ' only, then each piece is trimmed and parsed as a whole, so one bad piece
 * costs a log entry and not the rest of the list.
 */
#include "levels/my_tools.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "platform/error_log.h"

namespace pb::MyTools {

namespace {

std::string_view TrimSpaces(std::string_view text) {
  // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal 32-bit integer with an optional sign and surrounding whitespace.
std::optional<int> ParseInt(std::string_view piece) {
  std::string_view digits = TrimSpaces(piece);
  // One optional sign: from_chars reads a '-' itself, so a '+' may not be followed by another sign.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) return std::nullopt;
  }
  if (digits.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole piece must be consumed, so "12a" is refused; a number too large for int is an error
  // too.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<int> ConvertNumStringToIntList(std::string_view stringNums, int min, int max) {
  std::vector<int> result;
  while (!stringNums.empty()) {
    const auto space = stringNums.find(' ');
    const std::string_view piece = stringNums.substr(0, space);
    // The last piece has no space after it: npos + 1 would wrap to 0 and yield the same text for
    // ever.
    stringNums = space == std::string_view::npos ? std::string_view{} : stringNums.substr(space + 1);
    if (piece.empty()) continue;
    const auto value = ParseInt(piece);
    if (!value) {
      LogError("CAN NOT PARSE " + std::string(piece));
    } else if (*value < min || *value >= max) {
      LogError("INDEX IS NOT IN A RANGE - " + std::to_string(*value));
    } else {
      result.push_back(*value);
    }
  }
  return result;
}

}  // namespace pb::MyTools
