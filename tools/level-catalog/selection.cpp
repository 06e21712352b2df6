/*
 * Parses two line-based lists, one of hexcodes and one of single pictures and scenes. ForEachLine
 * cuts the text into lines, drops comments and hands each line's words to a visitor, which returns
 * false to stop. Both parsers stop at the first fault, so the error names the earliest bad line,
 * and then clear the entries so that no partial list gets out. The words are views into the
 * caller's text, which must stay alive during the parse.
 */
#include "tools/level-catalog/selection.h"

#include <charconv>
#include <set>

namespace pb::level_catalog {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    // '\r' counts as white space, so files with Windows line ends give the same words.
    const std::size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// The lines of the text without their comments, numbered from 1.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack its '\n'; end is then the text's size, and the min keeps the cut
    // within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    line = line.substr(0, std::min(line.find('#'), line.size()));
    // Empty and comment-only lines are visited too, with no words, so the numbers match the file
    // and a visitor must expect an empty list.
    if (!visit(number, Words(line))) return;
  }
}

bool ParseNumber(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be used up, so "12px" fails. The range test also turns away "nan" and
  // "inf", which from_chars accepts.
  return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 1000;
}

// "HEX@X,Y,SIZE"
bool ParsePiece(std::string_view word, ScenePiece& piece) {
  const std::size_t at = word.find('@');
  if (at == std::string_view::npos || !IsHexcode(word.substr(0, at))) return false;
  piece.hexcode = std::string(word.substr(0, at));
  std::string_view numbers = word.substr(at + 1);
  double* targets[] = {&piece.x, &piece.y, &piece.size};
  for (std::size_t i = 0; i < 3; ++i) {
    // The last number takes all that remains, so a fourth value, as in "1F34E@0,0,72,5", leaves
    // "72,5" and fails.
    const std::size_t comma = i < 2 ? numbers.find(',') : numbers.size();
    if (comma == std::string_view::npos || !ParseNumber(numbers.substr(0, comma), *targets[i])) return false;
    numbers.remove_prefix(std::min(comma + 1, numbers.size()));
  }
  return piece.size > 0;
}

bool IsSceneId(std::string_view id) {
  if (id.empty() || id.size() > 48) return false;
  for (const char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

}  // namespace

// Lower case is refused, so "1f34e" cannot pass the duplicate checks as another spelling of
// "1F34E".
bool IsHexcode(std::string_view word) {
  if (word.size() < 4 || word.size() > 6) return false;
  for (const char c : word)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

Parsed<std::string> ParseClassicSelection(std::string_view text) {
  Parsed<std::string> parsed;
  std::set<std::string_view> seen;
  ForEachLine(text, [&](int number, const std::vector<std::string_view>& words) {
    for (const std::string_view word : words) {
      const std::string where = "line " + std::to_string(number) + ": ";
      if (!IsHexcode(word))
        parsed.error = where + "expected a hexcode such as 1F34E, got \"" + std::string(word) + "\"";
      else if (!seen.insert(word).second)
        parsed.error = where + std::string(word) + " is listed twice";
      if (!parsed.error.empty()) return false;
      parsed.entries.emplace_back(word);
    }
    return true;
  });
  if (!parsed.error.empty()) parsed.entries.clear();
  return parsed;
}

Parsed<LargeEntry> ParseLargeSelection(std::string_view text) {
  Parsed<LargeEntry> parsed;
  // Both kinds share one set because some words suit both: "scene 2600 ..." after a line "2600" is
  // refused as a duplicate.
  std::set<std::string> names;  // scene ids and single pictures' hexcodes
  ForEachLine(text, [&](int number, const std::vector<std::string_view>& words) {
    if (words.empty()) return true;
    const std::string where = "line " + std::to_string(number) + ": ";
    LargeEntry entry;
    std::string name;
    if (words.front() == "scene") {
      if (words.size() < 3 || !IsSceneId(words[1])) {
        parsed.error = where + "expected \"scene ID HEX@X,Y,SIZE ...\" with an id of a-z, 0-9 and '-'";
        return false;
      }
      entry.sceneId = name = std::string(words[1]);
      for (std::size_t i = 2; i < words.size(); ++i) {
        ScenePiece piece;
        if (!ParsePiece(words[i], piece)) {
          parsed.error = where + "expected HEX@X,Y,SIZE, got \"" + std::string(words[i]) + "\"";
          return false;
        }
        entry.pieces.push_back(std::move(piece));
      }
    } else if (words.size() == 1 && IsHexcode(words.front())) {
      name = std::string(words.front());
      entry.pieces.push_back({.hexcode = name, .x = 0, .y = 0, .size = 72});
    } else {
      parsed.error = where + "expected a hexcode or a scene";
      return false;
    }
    // Only the entry's name must be unique; the same hexcode may still appear in several scenes or
    // twice in one.
    if (!names.insert(name).second) {
      parsed.error = where + name + " is listed twice";
      return false;
    }
    parsed.entries.push_back(std::move(entry));
    return true;
  });
  if (!parsed.error.empty()) parsed.entries.clear();
  return parsed;
}

}  // namespace pb::level_catalog
