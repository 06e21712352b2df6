#pragma once
// The level file: a JSON description of one picture (its root settings and its ordered paths) with the
// PNG images it names lying beside it. This is plain data, checked once when it is read; turning it into
// scene objects happens elsewhere. docs/level-format.md describes the format field by field.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/transition_data.h"
#include "platform/math.h"
#include "platform/render/image.h"

namespace pb {

// An image placed in the picture. Its size in world units is its size in pixels / pixelsPerUnit.
struct SpriteRecord {
  std::string image;  // file name relative to the level file's folder
  Vec2 position;      // world position of the image's centre
  float pixelsPerUnit = 100;
};

// One key of the curve that maps the pencil's animation time to its progress along the path.
struct CurveKey {
  float time = 0;
  float value = 0;
};

// One step of the picture: a border path (a line the pencil draws) or a colouring path (an area).
struct PathRecord {
  std::string name;
  bool isBorder = false;
  Color color;
  float speed = 1;
  std::vector<Vec2> points;  // cubic Bezier: anchor, control, control, anchor, ... (3n+1 points, n >= 1)
  bool closed = false;       // the last anchor repeats the first one
  float lineWidth = 0.1f;
  std::optional<SpriteRecord> sprite;
  std::vector<Vec2> outline;       // area outline polygon of a colouring path; empty or >= 3 points
  std::vector<Vec2> fenceOutline;  // replaces the outline as the free pencil's fence; empty or >= 3 points
  std::vector<CurveKey> progressCurve;  // empty: progress equals animation time
  float pencilTransitionSpeed = 0;      // 0: the game's default
  CameraTransitionData camera;
  bool dontSetCameraToDefault = false;
  PencilTransitionData startPencil;
  float additionalSpreadingPower = 0;
  LevelTransform levelTransform;
  std::vector<SpriteRecord> toEnableOnFinish;  // details shown when the path finishes
};

struct LevelExerciseRecord {
  std::string text;
  std::string image;  // empty: none
};

struct LevelFile {
  // Filled by the game's loader, not by the parser: every referenced image, decoded, by file name.
  std::map<std::string, std::shared_ptr<const Image>> images;

  int version = 1;
  std::string id;
  bool hasAutoMode = false;
  bool largeLevel = false;
  float levelSpeed = 1;
  LevelExerciseRecord exercise;
  std::vector<Color> mainColors, additionalColors;
  LevelTransform defaultFraming;
  std::vector<PathRecord> paths;  // in drawing order, at least one
};

// Either a level or a one-line error naming the file and the first fault found.
struct LevelFileResult {
  std::optional<LevelFile> level;
  std::string error;
};

// Parses and validates a level text; fileName only appears in the error. Never throws.
LevelFileResult ParseLevelFile(std::string_view json, std::string_view fileName);

// Reads the file, parses it, and checks every referenced image: relative, inside the level's folder
// (no absolute paths, no "..", no links followed out), present, a PNG whose header says at most
// 4096 x 4096. Never throws.
LevelFileResult LoadLevelFile(const std::filesystem::path& file);

// Whether a name is a relative path that stays inside the folder it is taken from: '/'-separated,
// every part non-empty and neither "." nor "..", no backslash, colon or control character.
bool IsContainedRelativePath(std::string_view name);

}  // namespace pb
