/*
 * Supplies the pencil collection as a fixed table built in memory, colours included. Hex turns the
 * usual six-digit notation into the 0 to 1 channels of Colour, and PencilStyles hands out one
 * shared list whose order is the collection's order.
 */
#include "tools/art-gen/pencil_styles.h"

namespace pb::art_gen {

namespace {

// Takes the red, green and blue bytes from high to low: 0xFFC533 gives 255, 197 and 51, so about
// 1, 0.773 and 0.2.
constexpr Colour Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

constexpr Colour kPinkEraser = Hex(0xF59AB0);
constexpr Colour kSilver = Hex(0xCDD3DC);
constexpr Colour kGold = Hex(0xE9C25A);
constexpr Colour kWhite = Hex(0xFFFFFF);

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The
// values are positional and must follow the field order of PencilStyle. The gaps between levels
// run from 3 up to 13; the last is 12, landing on 100.
const std::vector<PencilStyle>& PencilStyles() {
  using enum PencilKind;
  using enum PencilPattern;
  // Levels spread over the first hundred classic levels, the gaps growing slowly.
  static const std::vector<PencilStyle> styles = {
      {"sunny_yellow", 0, kHexPencil, kPlain, Hex(0xFFC533), kWhite, kPinkEraser, kSilver},
      {"cherry_red", 3, kHexPencil, kPlain, Hex(0xE8383D), kWhite, kPinkEraser, kGold},
      {"ocean_crayon", 7, kCrayon, kPlain, Hex(0x2F7FE6), kWhite, kPinkEraser, kSilver},
      {"mint_twist", 12, kHexPencil, kStripes, Hex(0x34C98E), kWhite, kPinkEraser, kSilver},
      {"grape_marker", 18, kMarker, kPlain, Hex(0x8E48B8), kWhite, kPinkEraser, kSilver},
      {"bubblegum_dots", 25, kRoundPencil, kPolkaDots, Hex(0xFF6FAE), kWhite, Hex(0x7FD4F2), kSilver},
      {"tangerine_glitter", 33, kHexPencil, kGlitter, Hex(0xFF8A1F), Hex(0xFFF1B8), kPinkEraser, kGold},
      {"lime_crayon", 42, kCrayon, kPlain, Hex(0x86CF3E), kWhite, kPinkEraser, kSilver},
      {"candy_cane", 52, kRoundPencil, kStripes, Hex(0xE4263B), kWhite, Hex(0x9BE39B), kSilver},
      {"midnight_stars", 63, kHexPencil, kStars, Hex(0x2B3A7A), Hex(0xFFD45C), Hex(0xB9A6F2), kGold},
      {"sky_marker", 75, kMarker, kPlain, Hex(0x18B4D8), kWhite, kPinkEraser, kSilver},
      {"rainbow_swirl", 88, kRoundPencil, kRainbow, Hex(0xFF5A5F), kWhite, kPinkEraser, kSilver},
      {"golden_star", 100, kHexPencil, kMetallic, Hex(0xF7C948), kWhite, Hex(0xFFE7A3), kGold},
  };
  return styles;
}

}  // namespace pb::art_gen
