/*
 * Tests reading a palette from JSON and choosing extra colours that a picture does not contain.
 * ChooseAdditionalColors takes the picture's colours, a list of candidates and a limit; the
 * candidates are either written out by hand or come from DerivedPalette.
 */
#include "tools/level-import/palette.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pb::level_import {
namespace {

// Straight-line distance between two colours over their 0 to 255 channels; black to white is about
// 441.7.
double Difference(Rgb a, Rgb b) {
  const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

TEST(Palette, ReadsTheColoursOfAPaletteFile) {
  // The three-digit form doubles each digit, so #fff reads as 255, 255, 255, and the extra
  // "skintones" key does no harm.
  const PaletteResult palette =
      ParsePaletteJson(R"({"colors": ["#000000", "#fff", "#92d3f5"], "skintones": {}})");
  ASSERT_EQ(palette.error, "");
  EXPECT_EQ(palette.colors, (std::vector<Rgb>{{0, 0, 0}, {255, 255, 255}, {0x92, 0xd3, 0xf5}}));
}

TEST(Palette, RefusesFilesWithoutUsableColours) {
  // In turn: broken JSON, a root that is not an object, an empty list, a colour with five digits,
  // and an entry that is not a string.
  for (const std::string& text :
       {std::string("{"), std::string("[]"), std::string(R"({"colors": []})"),
        std::string(R"({"colors": ["#12345"]})"), std::string(R"({"colors": [7]})")}) {
    EXPECT_THAT(ParsePaletteJson(text).error, ::testing::StartsWith("palette: ")) << text;
  }
}

TEST(Palette, AdditionalColoursAreClearlyDifferentAndNearestFirst) {
  const std::vector<Rgb> picture{{0xfc, 0xea, 0x2b}};     // yellow
  const std::vector<Rgb> candidates{{0xfc, 0xea, 0x2c},   // the same yellow to the eye: never offered
                                    {0x00, 0x00, 0xff},   // far
                                    {0xf1, 0xb3, 0x1c},   // orange: near, the most tempting
                                    {0xf0, 0xb0, 0x20},   // the same orange again: offered once
                                    {0xea, 0x5a, 0x47}};  // red
  const std::vector<Rgb> chosen = ChooseAdditionalColors(picture, candidates, 3);
  // Measured by Difference from the yellow, orange is about 58 away, red 148 and blue 404, which
  // gives this order. The second orange is only about 5 from the first.
  ASSERT_EQ(chosen, (std::vector<Rgb>{{0xf1, 0xb3, 0x1c}, {0xea, 0x5a, 0x47}, {0x00, 0x00, 0xff}}));
  EXPECT_EQ(ChooseAdditionalColors(picture, candidates, 1).size(), 1u);
}

TEST(Palette, DerivedColoursGiveEveryPictureSomeWrongColours) {
  const std::vector<std::vector<Rgb>> pictures{
      {{0xea, 0x5a, 0x47}}, {{0, 0, 0}}, {{255, 255, 255}, {0x5c, 0x9e, 0x31}}};
  for (const std::vector<Rgb>& picture : pictures) {
    const std::vector<Rgb> chosen = ChooseAdditionalColors(picture, DerivedPalette(picture), 3);
    // Three are asked for, but two are enough.
    EXPECT_GE(chosen.size(), 2u);
    for (const Rgb color : chosen) {
      // Against black, a grey of 28 per channel passes at about 48.5, while 27 fails at about
      // 46.8.
      for (const Rgb own : picture) EXPECT_GE(Difference(color, own), 48);
    }
  }
}

}  // namespace
}  // namespace pb::level_import
