#pragma once
// How the game looks at each path: the classic close-up of the camera, the level framing of a large
// picture, and the drawing speed that makes a path take a natural time.
#include "content/transition_data.h"
#include "tools/level-import/geometry.h"

namespace pb::level_import {

// The camera of the classic mode: centred on the path's box (in world units) inside the part of the
// screen where the game is played, large enough for the box and a margin, within a sane zoom range.
CameraTransitionData CloseUpFraming(const Box& worldBounds);

// The level root's framing in a large picture: the camera stays at its default view and the picture
// moves and scales so that the path's box (in the root's units) fills the play area.
LevelTransform LargePictureFraming(const Box& localBounds);

// The speed at which a path of this length (in picture widths) travels pictureWidthsPerSecond picture widths
// per second, held within one to three seconds: the game advances a path by speed / 60 of it per frame.
float DrawingSpeed(double lengthInPictureWidths, double pictureWidthsPerSecond);

}  // namespace pb::level_import
