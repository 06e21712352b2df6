/*
 * Turns the text of SVG presentation properties into fields of a Style, or into a refusal with a
 * reason. ParseStyleAttribute splits a style attribute into names and values in the form
 * ApplyProperty takes, and ApplyProperty picks a parser by name and writes to the Style it is
 * handed. That Style must already hold the parent's values, which is why inherit needs no work and
 * opacity multiplies. A currentColor paint stays unresolved until FillColor or StrokeColor asks
 * for it, so color may be set before or after it. A refused value leaves the Style as it was.
 */
#include "tools/level-import/svg_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "tools/level-import/svg_numbers.h"

namespace pb::level_import {
namespace {

// Takes either case and gives -1 for a character that is not a hex digit, which ParseHex tests
// before it uses the value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Changes ASCII letters only, whatever the locale, and leaves other bytes alone. The result is a
// new string, so a caller that takes a view of it must keep the string alive.
std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<Rgb> ParseHex(std::string_view digits) {
  std::array<int, 6> values{};
  // This check has to precede the loop, because values has room for six digits and no more.
  if (digits.size() != 3 && digits.size() != 6) return std::nullopt;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    values[i] = HexValue(digits[i]);
    if (values[i] < 0) return std::nullopt;
  }
  auto channel = [&](std::size_t i) {
    // A short digit stands for itself doubled, and 17 is 16 + 1: "8" gives 8 * 17 = 136, the same
    // as "88", and "f" gives 255. In the long form channel i takes digits 2i and 2i + 1.
    const int value = digits.size() == 3 ? values[i] * 17 : values[2 * i] * 16 + values[2 * i + 1];
    return static_cast<std::uint8_t>(value);
  };
  return Rgb{channel(0), channel(1), channel(2)};
}

// rgb(r, g, b): each a number 0..255 or a percentage, clamped as CSS does.
std::optional<Rgb> ParseFunctional(std::string_view inside) {
  std::array<std::uint8_t, 3> channels{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t comma = inside.find(',', start);
    const bool last = i == 2;
    // The first two parts must end at a comma and the third must not, so both "1,2" and "1,2,3,4"
    // are refused.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    std::string_view part = TrimSpace(inside.substr(start, last ? std::string_view::npos : comma - start));
    const bool percent = !part.empty() && part.back() == '%';
    if (percent) part.remove_suffix(1);
    NumberScanner scanner(part);
    const std::optional<double> number = scanner.Number();
    // AtEnd refuses text left over after the number, so a part is one number and nothing else.
    if (!number || !scanner.AtEnd()) return std::nullopt;
    // One percent is 2.55 steps of 255, so 20% becomes 51. Clamping comes before the narrowing
    // below, so 300 ends as 255 and -5 as 0 instead of wrapping round in eight bits.
    const double value = std::clamp(percent ? *number * 2.55 : *number, 0.0, 255.0);
    channels[i] = static_cast<std::uint8_t>(std::lround(value));
    start = comma + 1;
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

// Matches the whole name exactly, so the caller must pass it in lower case; ParseColor does.
std::optional<Rgb> NamedColor(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Rgb>, 18> kNames{{
      {"black", {0, 0, 0}},
      {"silver", {192, 192, 192}},
      {"gray", {128, 128, 128}},
      {"grey", {128, 128, 128}},
      {"white", {255, 255, 255}},
      {"maroon", {128, 0, 0}},
      {"red", {255, 0, 0}},
      {"purple", {128, 0, 128}},
      {"fuchsia", {255, 0, 255}},
      {"green", {0, 128, 0}},
      {"lime", {0, 255, 0}},
      {"olive", {128, 128, 0}},
      {"yellow", {255, 255, 0}},
      {"navy", {0, 0, 128}},
      {"blue", {0, 0, 255}},
      {"teal", {0, 128, 128}},
      {"aqua", {0, 255, 255}},
      {"orange", {255, 165, 0}},
  }};
  for (const auto& [known, rgb] : kNames) {
    if (known == name) return rgb;
  }
  return std::nullopt;
}

// Quotes a value for an error message, cut to 40 bytes so that a huge attribute cannot flood it.
// Control characters and bytes outside ASCII become '?', one for each byte, which also means that
// a cut through a multi-byte character leaves no broken text.
std::string Shown(std::string_view value) {
  constexpr std::size_t kMaxShown = 40;
  std::string shown(value.substr(0, kMaxShown));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  }
  return "'" + shown + (value.size() > kMaxShown ? "...'" : "'");
}

// Sets the reason and gives back kRefused together, so a caller can refuse in a single return
// statement.
PropertyOutcome Refuse(std::string& why, const std::string& reason) {
  why = reason;
  return PropertyOutcome::kRefused;
}

PropertyOutcome ApplyPaint(Paint& paint, std::string_view property, std::string_view value,
                           std::string& why) {
  const std::string lower = Lowercase(value);
  if (lower == "none" || lower == "transparent") {
    paint = {};
  } else if (lower == "currentcolor") {
    // Kept as a reference, not as today's colour: a later change to color, on this element or on a
    // child that inherits the paint, still takes effect when Style::Resolve runs.
    paint = {Paint::Kind::kCurrentColor, {}};
  } else if (const std::optional<Rgb> rgb = ParseColor(value)) {
    paint = {Paint::Kind::kColor, *rgb};
  } else {
    return Refuse(why, "unsupported " + std::string(property) + " " + Shown(value));
  }
  return PropertyOutcome::kApplied;
}

// Reads a plain number or a percentage, so "0.5" and "50%" both give 0.5. Values outside 0 to 1
// are clamped, not refused: "1.5" gives 1. On refusal out keeps its value, which the opacity
// branch of ApplyProperty relies on.
PropertyOutcome ApplyFraction(double& out, std::string_view property, std::string_view value,
                              std::string& why) {
  NumberScanner scanner(value);
  std::optional<double> number = scanner.Number();
  if (number && scanner.Peek() == '%') {
    scanner.Advance();
    *number /= 100;
  }
  if (!number || !scanner.AtEnd())
    return Refuse(why, "unsupported " + std::string(property) + " " + Shown(value));
  out = std::clamp(*number, 0.0, 1.0);
  return PropertyOutcome::kApplied;
}

// Looks the value up in a small table and writes out only on a match. Enum can be any type the
// table pairs with its words; visibility uses it with bool.
template <typename Enum, std::size_t N>
PropertyOutcome ApplyKeyword(Enum& out, const std::array<std::pair<std::string_view, Enum>, N>& keywords,
                             std::string_view property, std::string_view value, std::string& why) {
  for (const auto& [keyword, choice] : keywords) {
    if (keyword == value) {
      out = choice;
      return PropertyOutcome::kApplied;
    }
  }
  return Refuse(why, "unsupported " + std::string(property) + " " + Shown(value));
}

// Properties whose only importable value is none: anything else changes the look beyond plain fills
// and strokes.
std::optional<std::string_view> UnsupportedFeature(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kFeatures{{
      {"clip-path", "clip paths"},
      {"mask", "masks"},
      {"filter", "filters"},
      {"marker-start", "markers"},
      {"marker-mid", "markers"},
      {"marker-end", "markers"},
      {"marker", "markers"},
      {"stroke-dasharray", "dashed strokes"},
  }};
  for (const auto& [property, feature] : kFeatures) {
    if (property == name) return feature;
  }
  return std::nullopt;
}

}  // namespace

// Tries the three notations in turn: a leading '#', then rgb(...), then a name. Text that fits
// none of them falls through to NamedColor and comes back empty.
std::optional<Rgb> ParseColor(std::string_view text) {
  text = TrimSpace(text);
  if (!text.empty() && text.front() == '#') return ParseHex(text.substr(1));
  const std::string lower = Lowercase(text);
  // The length test makes sure there is something between the brackets: "rgb()" has exactly five
  // characters and is not taken as a function.
  if (lower.size() > 5 && lower.starts_with("rgb(") && lower.back() == ')') {
    // Drops the four characters of "rgb(" and the closing bracket: "rgb(1,2,3)" has 10 characters,
    // so 5 are kept, "1,2,3". The view points into lower, which lives until the return.
    return ParseFunctional(std::string_view(lower).substr(4, lower.size() - 5));
  }
  return NamedColor(lower);
}

// An empty result means that nothing is painted, which differs from painting black.
std::optional<Rgb> Style::Resolve(const Paint& paint) const {
  switch (paint.kind) {
    case Paint::Kind::kColor:
      return paint.rgb;
    case Paint::Kind::kCurrentColor:
      return color;
    case Paint::Kind::kNone:
      break;
  }
  return std::nullopt;
}

PropertyOutcome ApplyProperty(Style& style, std::string_view name, std::string_view rawValue,
                              std::string& why) {
  const std::string_view value = TrimSpace(rawValue);
  if (value == "inherit") return PropertyOutcome::kApplied;  // the parent's value is already in place
  // These names are known, so they are refused with a reason instead of being reported as
  // kNotAProperty. The value none asks for nothing and passes.
  if (const std::optional<std::string_view> feature = UnsupportedFeature(name)) {
    if (value == "none") return PropertyOutcome::kApplied;
    return Refuse(why, std::string(*feature) + " are not supported (" + std::string(name) + ")");
  }
  if (name == "fill") return ApplyPaint(style.fill, name, value, why);
  if (name == "stroke") return ApplyPaint(style.stroke, name, value, why);
  if (name == "color") {
    const std::optional<Rgb> rgb = ParseColor(value);
    if (!rgb) return Refuse(why, "unsupported color " + Shown(value));
    style.color = *rgb;
    return PropertyOutcome::kApplied;
  }
  if (name == "stroke-width") {
    const std::optional<double> width = ParseLength(value);
    // Zero is accepted; a negative width is refused before the style is touched.
    if (!width || *width < 0) return Refuse(why, "unsupported stroke-width " + Shown(value));
    style.strokeWidth = *width;
    return PropertyOutcome::kApplied;
  }
  if (name == "stroke-miterlimit") {
    const std::optional<double> limit = ParseLength(value);
    // The limit is a ratio of miter length to stroke width, which cannot be below 1, so smaller
    // values are refused.
    if (!limit || *limit < 1) return Refuse(why, "unsupported stroke-miterlimit " + Shown(value));
    style.miterLimit = *limit;
    return PropertyOutcome::kApplied;
  }
  if (name == "stroke-linecap") {
    static constexpr std::array<std::pair<std::string_view, LineCap>, 3> kCaps{
        {{"butt", LineCap::kButt}, {"round", LineCap::kRound}, {"square", LineCap::kSquare}}};
    return ApplyKeyword(style.lineCap, kCaps, name, value, why);
  }
  if (name == "stroke-linejoin") {
    static constexpr std::array<std::pair<std::string_view, LineJoin>, 4> kJoins{
        {{"miter", LineJoin::kMiter},
         {"miter-clip", LineJoin::kMiter},
         {"round", LineJoin::kRound},
         {"bevel", LineJoin::kBevel}}};
    return ApplyKeyword(style.lineJoin, kJoins, name, value, why);
  }
  if (name == "fill-rule") {
    static constexpr std::array<std::pair<std::string_view, FillRule>, 2> kRules{
        {{"nonzero", FillRule::kNonZero}, {"evenodd", FillRule::kEvenOdd}}};
    return ApplyKeyword(style.fillRule, kRules, name, value, why);
  }
  if (name == "fill-opacity") return ApplyFraction(style.fillOpacity, name, value, why);
  if (name == "stroke-opacity") return ApplyFraction(style.strokeOpacity, name, value, why);
  if (name == "opacity") {
    // Starts at 1 so that a refused value multiplies by 1 and changes nothing.
    double own = 1;
    const PropertyOutcome outcome = ApplyFraction(own, name, value, why);
    // Multiplies instead of assigning, because style.opacity already carries the groups above: 0.5
    // inside a group of 0.5 gives 0.25. Each call compounds, so the order of calls does not matter
    // but their number does.
    style.opacity *= own;
    return outcome;
  }
  if (name == "display") {
    style.displayed = value != "none";
    return PropertyOutcome::kApplied;
  }
  if (name == "visibility") {
    // collapse is treated like hidden.
    static constexpr std::array<std::pair<std::string_view, bool>, 3> kVisibility{
        {{"visible", true}, {"hidden", false}, {"collapse", false}}};
    return ApplyKeyword(style.visible, kVisibility, name, value, why);
  }
  return PropertyOutcome::kNotAProperty;
}

std::optional<std::vector<Declaration>> ParseStyleAttribute(std::string_view text, std::string& why) {
  std::vector<Declaration> declarations;
  std::size_t start = 0;
  while (start < text.size()) {
    // The last declaration may lack a semicolon: find then gives npos, min turns that into the
    // text's length, and start moves past the end, which stops the loop.
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string_view declaration = text.substr(start, end - start);
    start = end + 1;
    // Skips the empty pieces left by a trailing or doubled semicolon, as in "fill:red;;".
    if (TrimSpace(declaration).empty()) continue;
    // Splits at the first colon, so later colons stay in the value.
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) {
      why = "unreadable style declaration " + Shown(TrimSpace(declaration));
      return std::nullopt;
    }
    std::string_view value = TrimSpace(declaration.substr(colon + 1));
    // The marker is 10 characters long. Trimming again removes the space before it, so "2
    // !important" becomes "2". Its priority is not recorded.
    if (value.ends_with("!important")) value = TrimSpace(value.substr(0, value.size() - 10));
    // Names are lowered because ApplyProperty compares them exactly; values keep their case.
    declarations.push_back({Lowercase(TrimSpace(declaration.substr(0, colon))), std::string(value)});
  }
  return declarations;
}

}  // namespace pb::level_import
