#pragma once
// SVG's number lists: numbers in its own grammar (no "inf", "nan" or hexadecimal, an optional exponent)
// separated by white space and at most one comma, as path data, points and transforms write them.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace pb::level_import {

class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : _text(text) {}

  // Skips white space only.
  void SkipSpace();
  // Skips white space, at most one comma, and white space again.
  void SkipSeparator();
  bool AtEnd() {
    SkipSpace();
    return _position >= _text.size();
  }
  // The next character after white space, or '\0' at the end.
  char Peek() {
    SkipSpace();
    return _position < _text.size() ? _text[_position] : '\0';
  }
  void Advance() { ++_position; }
  // Whether a number starts here (after white space): a digit, a sign or a point.
  bool NumberAhead();
  // A number; nothing (and the position unchanged) when none starts here or it is out of range.
  std::optional<double> Number();
  // An arc flag: a single '0' or '1', which may touch the next number.
  std::optional<bool> Flag();
  std::size_t Position() const { return _position; }

 private:
  std::string_view _text;
  std::size_t _position = 0;
};

// A whole attribute holding numbers only, such as "10 20,30"; nothing when anything else is in it.
std::optional<std::vector<double>> ParseNumberList(std::string_view text);
// A single length in user units: a number with an optional "px"; nothing for other units or text.
std::optional<double> ParseLength(std::string_view text);

bool IsSvgSpace(char c);
std::string_view TrimSpace(std::string_view text);

}  // namespace pb::level_import
