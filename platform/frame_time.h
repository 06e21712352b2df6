#pragma once
// The clock of one frame. Headless runs step exactly 1/60 s per frame, so they are deterministic.

namespace pb {

struct FrameTime {
  static constexpr float kFramesPerSecond = 60;
  static constexpr float kFrameStep = 1.0f / kFramesPerSecond;

  float deltaTime = 0;                // scaled game time of this frame
  float unscaledDeltaTime = 0;        // real time of this frame
  float fixedDeltaTime = kFrameStep;  // the project's fixed step: drawing advances by it per frame
  float timeScale = 1;
  double time = 0;                  // scaled game time since start
  double realtimeSinceStartup = 0;  // unscaled
  long frameCount = 0;              // frames begun so far; the first frame is 1

  void Advance(float realSeconds) {
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    time += deltaTime;
    realtimeSinceStartup += realSeconds;
    ++frameCount;
  }
};

}  // namespace pb
