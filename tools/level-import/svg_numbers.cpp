/*
 * Reads numbers out of attribute text, independent of the locale. NumberTokenLength finds how far
 * a number reaches, and NumberScanner::Number converts just that stretch with from_chars, so
 * spellings from_chars alone would take, such as "inf", do not get through. The scanner keeps its
 * position between calls; ParseNumberList and ParseLength drive it over a whole attribute and give
 * nothing if other text is left.
 */
#include "tools/level-import/svg_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pb::level_import {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the number token at the start of text in SVG's grammar, 0 when there is none:
// sign? (digits ("." digits?)? | "." digits) (("e" | "E") sign? digits)?
std::size_t NumberTokenLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t integerStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  bool digits = i > integerStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    digits = digits || i > fractionStart;
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponentDigits = exponent;
    while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
    // An exponent counts only with a digit in it: "2e-3" has length 4, while "2em" has length 1
    // and leaves "em" unread.
    if (exponent > exponentDigits) i = exponent;
  }
  return i;
}

}  // namespace

bool IsSvgSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSvgSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSvgSpace(text.back())) text.remove_suffix(1);
  return text;
}

void NumberScanner::SkipSpace() {
  while (_position < _text.size() && IsSvgSpace(_text[_position])) ++_position;
}

void NumberScanner::SkipSeparator() {
  SkipSpace();
  if (_position < _text.size() && _text[_position] == ',') ++_position;
  SkipSpace();
}

bool NumberScanner::NumberAhead() {
  SkipSpace();
  return NumberTokenLength(_text.substr(_position)) > 0;
}

std::optional<double> NumberScanner::Number() {
  SkipSpace();
  std::string_view token = _text.substr(_position, NumberTokenLength(_text.substr(_position)));
  if (token.empty()) return std::nullopt;
  // Taken before the plus sign is cut off, so that the position also moves past the sign.
  const std::size_t length = token.size();
  if (token.front() == '+') token.remove_prefix(1);  // from_chars takes no plus sign
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
    return std::nullopt;
  _position += length;
  return value;
}

std::optional<bool> NumberScanner::Flag() {
  SkipSpace();
  if (_position >= _text.size() || (_text[_position] != '0' && _text[_position] != '1')) return std::nullopt;
  // Takes one character only: "0110" gives false, then true, and leaves "10" for the next number.
  return _text[_position++] == '1';
}

std::optional<std::vector<double>> ParseNumberList(std::string_view text) {
  NumberScanner scanner(text);
  std::vector<double> numbers;
  while (!scanner.AtEnd()) {
    // Skipped only between numbers, so a leading, doubled or trailing comma makes Number fail.
    // Numbers may also touch, as in "1-2", and empty text gives an empty list.
    if (!numbers.empty()) scanner.SkipSeparator();
    const std::optional<double> number = scanner.Number();
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<double> ParseLength(std::string_view text) {
  text = TrimSpace(text);
  // No other unit is cut off, so "5em" and "50%" leave text behind the number and give nothing, as
  // does an empty string.
  if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
  NumberScanner scanner(text);
  const std::optional<double> number = scanner.Number();
  if (!number || !scanner.AtEnd()) return std::nullopt;
  return number;
}

}  // namespace pb::level_import
