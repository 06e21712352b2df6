#pragma once
// The pictures of the line decorations and win effects, drawn by code at start-up: RGBA32 images with
// soft, anti-aliased edges. The white ones are tinted by whatever draws them (a cap takes the drawing
// colour, the wrong line its red); the flag and the banner ribbon carry their own colours.
#include "platform/render/image.h"

namespace pb {

// A white disc filling the square.
Image DotImage(int size);
// A white ring with a slightly darker rim, `thickness` as a share of the radius.
Image RingImage(int size, float thickness);
// A chequered flag on a pole whose foot stands at the bottom-left quarter of the square.
Image FlagImage(int size);
// A soft white puff: opaque in the middle, fading to nothing at the edge.
Image PuffImage(int size);
// One dash of a stroke: a white capsule spanning the image's width.
Image DashImage(int width, int height);
// A white confetti piece: a rectangle half as tall as wide, centred in the square.
Image ConfettiImage(int size);
// A four-pointed white sparkle with a soft glow.
Image SparkleImage(int size);
// The win banner's ribbon: a pink band with stitched edges and darker notched tails at both ends.
Image RibbonImage(int width, int height);

}  // namespace pb
