#include "content/level_builder.h"

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "platform/game_object.h"

namespace pb {

namespace {

void BuildPath(GameObject& root, const PathRecord& record) {
  GameObject& item = root.CreateChild(record.name);
  auto& path = item.AddComponent<BasePathItem>();
  path._speed = record.speed;
  path._isBorder = record.isBorder;
  path._color = record.color;
  path._pencilTransitionSpeed = record.pencilTransitionSpeed;
  path._cameraTransitionData = record.camera;
  path._dontSetCameraToDefault = record.dontSetCameraToDefault;
  path.StartPencilTransitionData = record.startPencil;
  path.AdditionalSpreadingPower = record.additionalSpreadingPower;
  path.LevelTransform = record.levelTransform;
  path._lineWidth = record.lineWidth;
  path._path = BezierPath(record.points);
  for (const CurveKey& key : record.progressCurve) path.ProgressCurve.push_back({key.time, key.value});
  path._pathObject = &item.CreateChild("Path");
  if (record.toEnableOnFinish.empty()) return;
  // Beside the item, not under it: starting a path shows everything under it, and the details wait
  // for the path to finish.
  GameObject& details = root.CreateChild(record.name + " details");
  for (std::size_t i = 0; i < record.toEnableOnFinish.size(); ++i) {
    GameObject& detail = details.CreateChild("Detail " + std::to_string(i));
    const Vec2 at = record.toEnableOnFinish[i].position;
    detail.transform().localPosition = {at.x, at.y, 0};
    detail.SetActive(false);
    path.ToEnableOnFinish.push_back(&detail);
  }
}

}  // namespace

void BuildLevel(GameObject& root, const LevelFile& level) {
  auto& data = root.AddComponent<LevelData>();
  data.HasAutoMode = level.hasAutoMode;
  data.LargeLevel = level.largeLevel;
  data.LevelSpeed = level.levelSpeed;
  data.LevelExerciseData = {level.exercise.text, level.exercise.image};
  data.MainColors = level.mainColors;
  data.AdditionalColors = level.additionalColors;
  data.DefaultLevelTransform = level.defaultFraming;
  for (const PathRecord& record : level.paths) BuildPath(root, record);
}

}  // namespace pb
