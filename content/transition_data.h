#pragma once
// Framings and poses that a level carries per path: where the camera looks, where the pencil waits,
// and where the level root sits in a large picture.
#include "platform/math.h"

namespace pb {

// The camera framing of one path. A position of (0, 0, 0) stands for the default camera position.
struct CameraTransitionData {
  Vec3 Position;
  float Size = 5;                 // orthographic size (half the visible height) in world units
  float TransitionSpeed = 0.05f;  // share of the remaining distance covered per frame
};

// The pencil's pose at the start of a path.
struct PencilTransitionData {
  Vec3 Position;
  Quaternion Rotation;
  Vec3 Scale{1, 1, 1};
};

// A framing of the level root: its local position and scale, reached by a per-frame glide.
struct LevelTransform {
  Vec3 LocalPosition;
  Vec3 LocalScale{1, 1, 1};
  float Speed = 0.1f;  // share of the remaining distance covered per frame
};

}  // namespace pb
