#pragma once
// Moving the level root between framings: the classic picture never moves; a large picture glides to
// the framing of each path and back to its default framing when it is won.
#include <functional>

#include "content/transition_data.h"
#include "platform/component.h"

namespace pb {

class Transform;

class ILevelTransformTransition {
 public:
  virtual ~ILevelTransformTransition() = default;
  virtual bool InTransition() const = 0;
  virtual void StartTransition(Transform& rootTransform, const LevelTransform& levelTransform,
                               std::function<void()> callback, bool isFirstSegment, bool toDefault) = 0;
};

class ClassicLevelTransformTransitions : public Component, public ILevelTransformTransition {
 public:
  bool InTransition() const override { return false; }
  void StartTransition(Transform& rootTransform, const LevelTransform& levelTransform,
                       std::function<void()> callback, bool isFirstSegment, bool toDefault) override;
};

class LargeLevelTransformTransitions : public Component, public ILevelTransformTransition {
 public:
  bool InTransition() const override { return _inTransition; }
  void StartTransition(Transform& rootTransform, const LevelTransform& levelTransform,
                       std::function<void()> callback, bool isFirstSegment, bool toDefault) override;

 private:
  Routine Glide(Transform& root, LevelTransform target, std::function<void()> callback, bool isFirstSegment,
                bool toDefault);
  bool _inTransition = false;
};

}  // namespace pb
