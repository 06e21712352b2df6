#pragma once
// The presentation properties the importer understands (fill, stroke and their details, opacity,
// visibility), as attributes or in a style attribute, inherited from group to child as SVG does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pb::level_import {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// "#rgb", "#rrggbb", "rgb(r, g, b)" (numbers or percentages) or a basic colour name.
std::optional<Rgb> ParseColor(std::string_view text);

enum class LineCap { kButt, kRound, kSquare };
enum class LineJoin { kMiter, kRound, kBevel };
enum class FillRule { kNonZero, kEvenOdd };

// A fill or stroke: nothing, a colour, or the element's current "color".
struct Paint {
  enum class Kind { kNone, kColor, kCurrentColor };
  Kind kind = Kind::kNone;
  Rgb rgb;
};

// The computed style of one element. A child starts from its parent's computed style; opacity, which
// SVG applies to a whole group, is multiplied down into every shape instead.
struct Style {
  Paint fill{Paint::Kind::kColor, {}};  // SVG fills black by default
  Paint stroke;
  double strokeWidth = 1;
  LineCap lineCap = LineCap::kButt;
  LineJoin lineJoin = LineJoin::kMiter;
  double miterLimit = 4;
  FillRule fillRule = FillRule::kNonZero;
  double fillOpacity = 1;
  double strokeOpacity = 1;
  double opacity = 1;
  bool visible = true;
  bool displayed = true;  // display: none hides the element and everything in it
  Rgb color;              // what currentColor stands for

  std::optional<Rgb> FillColor() const { return Resolve(fill); }
  std::optional<Rgb> StrokeColor() const { return Resolve(stroke); }

 private:
  std::optional<Rgb> Resolve(const Paint& paint) const;
};

enum class PropertyOutcome { kApplied, kNotAProperty, kRefused };

// Applies one property (name and value as written) to style. kNotAProperty for names this module does
// not know (the caller decides whether they matter); kRefused with a reason in `why` for a known
// property whose value cannot be imported (a dashed stroke, a clip path, a bad number ...).
PropertyOutcome ApplyProperty(Style& style, std::string_view name, std::string_view value, std::string& why);

struct Declaration {
  std::string name;
  std::string value;
};

// The declarations of a style attribute ("fill: #fff; stroke-width: 2 !important") in order, names in
// lower case; nothing, with the reason in `why`, when one cannot be read.
std::optional<std::vector<Declaration>> ParseStyleAttribute(std::string_view text, std::string& why);

}  // namespace pb::level_import
