#pragma once
// The root component of a level: its path items in order, the current path, the palette and the
// framing transitions of the picture.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/transition_data.h"
#include "platform/component.h"
#include "platform/math.h"

namespace pb {

class BasePathItem;
class Texture;
class ILevelTransformTransition;

struct LevelExerciseData {
  std::string ExerciseText;
  std::shared_ptr<Texture> ExerciseImage;  // none when the level has no exercise picture
};

class LevelData : public Component {
 public:
  // Authored values, filled by the level builder.
  bool HasAutoMode = false;
  bool LargeLevel = false;
  pb::LevelExerciseData LevelExerciseData;
  float LevelSpeed = 1;
  std::vector<pb::Color> MainColors;
  std::vector<pb::Color> AdditionalColors;
  LevelTransform DefaultLevelTransform;

  std::vector<BasePathItem*> BasePathItems;
  ILevelTransformTransition* LevelTransition = nullptr;
  bool IsStartTransition = true;

  void Init(bool includeBorders, int startSegmentIndex, bool startWithFirstColoringItem,
            float remoteLevelSpeed);
  int PathCount() const { return static_cast<int>(BasePathItems.size()); }
  BasePathItem* GetCurrentPath() const { return _currentPath; }
  BasePathItem& GetPathByIndex(int index) const;
  bool LevelInTransition() const;
  int GetFirstColoringItemIndex() const;
  void SetCurrentPath(int index);
  void SetPathAfterSkipSegments(int startIndex);
  void StartTransition(std::function<void()> callback, bool toDefault);

 private:
  BasePathItem* _currentPath = nullptr;
};

}  // namespace pb
