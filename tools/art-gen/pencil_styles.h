#pragma once
// The pencil collection's looks, in collection order: what each pencil is made of and how it is painted.
#include <string>
#include <vector>

namespace pb::art_gen {

struct Colour {
  double r = 0, g = 0, b = 0;
};

enum class PencilKind {
  kHexPencil,    // a sharpened hexagonal wooden pencil with a ferrule and an eraser
  kRoundPencil,  // the same, round
  kCrayon,       // a wax crayon in a paper wrapper
  kMarker,       // a felt-tip marker with a cap
};

enum class PencilPattern { kPlain, kStripes, kPolkaDots, kGlitter, kStars, kRainbow, kMetallic };

struct PencilStyle {
  std::string id;
  int openLevel = 0;  // the classic level number at which the pencil is earned
  PencilKind kind = PencilKind::kHexPencil;
  PencilPattern pattern = PencilPattern::kPlain;
  Colour paint;   // the pencil's own colour, in its gallery and progress pictures
  Colour accent;  // stripes, dots, stars and glitter
  Colour eraser;
  Colour ferrule;
};

// The whole collection; the first pencil is owned from the start and OpenLevel grows along the list.
const std::vector<PencilStyle>& PencilStyles();

}  // namespace pb::art_gen
