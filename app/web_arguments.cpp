/*
 * Translates an address's query into command-line flags, in the order of its parameters, leaving
 * the checking of values to the command-line parser. The text is split at '&' and '=' before it is
 * decoded, so an encoded "%26" or "%3D" stays part of a value.
 */
#include "app/web_arguments.h"

#include <optional>

namespace pb {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // An empty result, not 0, lets Decoded tell a non-digit from the digit '0'.
  return std::nullopt;
}

// '+' is a space, "%41" is 'A'; a '%' without two hex digits stays as it is.
std::string Decoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) && HexDigit(text[i + 2])) {
      decoded += static_cast<char>(*HexDigit(text[i + 1]) * 16 + *HexDigit(text[i + 2]));
      // With the loop's own increment this passes all three characters of the escape.
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// A switch parameter: on unless it says 0, false, off or no ("?debug" alone is on).
bool IsOn(std::string_view value) {
  // The comparison is case-sensitive, so "OFF" counts as on.
  return value != "0" && value != "false" && value != "off" && value != "no";
}

}  // namespace

WebArguments ArgumentsOfQuery(std::string_view query, std::string_view traceFile) {
  WebArguments result;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view parameter = query.substr(0, end);
    // The npos case needs its own branch: npos + 1 wraps to 0, and the loop would read the same
    // parameter forever.
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (parameter.empty()) continue;
    const std::size_t equals = parameter.find('=');
    const std::string name = Decoded(parameter.substr(0, equals));
    // Only the first '=' splits, so "set=A=1" gives the value "A=1".
    const std::string value = equals == std::string_view::npos ? "" : Decoded(parameter.substr(equals + 1));

    if (name == "autoplay") {
      // Tested before IsOn, which would also accept "mistakes" and lose the mode.
      if (value == "mistakes")
        result.arguments.push_back("--autoplay=mistakes");
      else if (IsOn(value))
        result.arguments.push_back("--autoplay");
    } else if (name == "trace") {
      if (IsOn(value)) result.arguments.push_back("--trace=" + std::string(traceFile));
    } else if (name == "debug") {
      if (IsOn(value)) result.arguments.push_back("--debug");
    } else if (name == "levels") {
      result.arguments.push_back("--autoplay-levels=" + value);
    } else if (name == "seed" || name == "lang" || name == "set") {
      result.arguments.push_back("--" + name + "=" + value);
    } else {
      result.ignored.push_back(name);
    }
  }
  return result;
}

}  // namespace pb
