/*
 * Reads the text of a transform attribute into one combined Affine. ParseTransformList scans a
 * name and its bracketed numbers, MakeTransform turns them into a matrix, and the matrices are
 * multiplied in the order written. The first piece that cannot be read ends the scan with an
 * error, and what was combined so far is dropped.
 */
#include "tools/level-import/transform_list.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "tools/level-import/svg_numbers.h"

namespace pb::level_import {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// One transform function from its name and arguments; nothing for an unknown name or a wrong count.
std::optional<Affine> MakeTransform(std::string_view name, const std::vector<double>& v) {
  const std::size_t n = v.size();
  if (name == "matrix" && n == 6) return Affine{v[0], v[1], v[2], v[3], v[4], v[5]};
  // A missing second number means no vertical shift here, while scale below repeats its first
  // number: scale(2) doubles both axes.
  if (name == "translate" && (n == 1 || n == 2)) return Affine{1, 0, 0, 1, v[0], n == 2 ? v[1] : 0};
  if (name == "scale" && (n == 1 || n == 2)) return Affine{v[0], 0, 0, n == 2 ? v[1] : v[0], 0, 0};
  if (name == "rotate" && (n == 1 || n == 3)) {
    const double c = std::cos(Radians(v[0]));
    const double s = std::sin(Radians(v[0]));
    const Affine rotation{c, s, -s, c, 0, 0};
    if (n == 1) return rotation;
    // About a centre: move it to the origin, rotate, move it back.
    return Affine{1, 0, 0, 1, v[1], v[2]} * rotation * Affine{1, 0, 0, 1, -v[1], -v[2]};
  }
  if (name == "skewX" && n == 1) return Affine{1, 0, std::tan(Radians(v[0])), 1, 0, 0};
  if (name == "skewY" && n == 1) return Affine{1, std::tan(Radians(v[0])), 0, 1, 0, 0};
  return std::nullopt;
}

bool IsNameLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

TransformResult ParseTransformList(std::string_view text) {
  auto fail = [](const std::string& what) { return TransformResult{{}, "transform: " + what}; };
  Affine total;
  std::size_t i = 0;
  // Accepts any run of spaces and commas, before, between and after the functions.
  auto skipSeparators = [&] {
    while (i < text.size() && (IsSvgSpace(text[i]) || text[i] == ',')) ++i;
  };
  skipSeparators();
  while (i < text.size()) {
    const std::size_t nameStart = i;
    while (i < text.size() && IsNameLetter(text[i])) ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && IsSvgSpace(text[i])) ++i;
    if (name.empty() || i >= text.size() || text[i] != '(')
      return fail("expected a function such as translate(...)");
    // Arguments hold no brackets of their own, so the first ')' closes the function.
    const std::size_t close = text.find(')', i);
    if (close == std::string_view::npos) return fail("missing ')'");
    const std::optional<std::vector<double>> arguments = ParseNumberList(text.substr(i + 1, close - i - 1));
    if (!arguments) return fail("expected numbers in " + std::string(name) + "(...)");
    const std::optional<Affine> step = MakeTransform(name, *arguments);
    if (!step) {
      return fail("unsupported " + std::string(name) + " with " + std::to_string(arguments->size()) +
                  " arguments");
    }
    // The new step goes on the right, so the last function written acts on a point first:
    // "translate(10,0) scale(2)" takes x = 3 to 6 and then to 16. Swapping the operands would give
    // 26.
    total = total * *step;
    i = close + 1;
    skipSeparators();
  }
  return {total, {}};
}

}  // namespace pb::level_import
