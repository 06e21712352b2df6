#pragma once
// The colours a level offers besides each area's true colour: plausible wrong colours taken from a
// palette (the picture set's own, read from a JSON file) or, without one, derived from the picture.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/level-import/svg_style.h"

namespace pb::level_import {

struct PaletteResult {
  std::vector<Rgb> colors;
  std::string error;  // empty when the text was read
};

// {"colors": ["#rrggbb", ...]}; other fields are ignored.
PaletteResult ParsePaletteJson(std::string_view json);

// Wrong colours with a family likeness: for every picture colour, the same colour turned a sixth of the
// hue circle either way and its complement.
std::vector<Rgb> DerivedPalette(const std::vector<Rgb>& pictureColors);

// Up to count candidates that are plainly different from every picture colour and from each other, the
// nearest (the most tempting) first, in a stable order.
std::vector<Rgb> ChooseAdditionalColors(const std::vector<Rgb>& pictureColors,
                                        const std::vector<Rgb>& candidates, std::size_t count);

}  // namespace pb::level_import
