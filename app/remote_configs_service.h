#pragma once
// The game's typed view of the remote configuration: the only reader of the SDK's record.
//
// It keeps no state: every accessor reads the record at the moment of the call and falls back to a safe
// value instead of failing on a bad one.
#include <cstdint>
#include <string>

namespace pb {

enum class GameMode : std::int32_t {
  classic = 0,
  free = 1,
  wrongLine = 2,
  freePlusAuto = 3,
  classicLinePlusFree = 4
};
enum class FinalWindowMode : std::int32_t {
  classic = 0,
  match = 1,
  pencilProgress = 2,
  matchPlusPencilProgress = 3
};
enum class MainUIView : std::int32_t { classic = 0, bigIcons = 1 };
enum class LargeLevelsPresentationMode : std::int32_t { none = 0, onlyFirst = 1, everyNewLevel = 2 };

class RemoteConfigsService {
 public:
  // The classic level order as authored text; empty or blank means none is configured.
  std::string LevelSequenceStringIndices() const;
  // The level speed multiplier, unbounded; 0 when not configured.
  float LevelsSpeed() const;
  // Whether border (outline) paths are drawn.
  bool IsBorderInclude() const;
  // The music setting for a first run.
  bool MusicState() const;
  // The drag sensitivity of free colouring, within (0.99, 2.1); 1 otherwise.
  float DragSensitive() const;
  // 0 chooses the first audio configuration, any other value the second.
  std::int32_t AudioConfigIndexIndex() const;
  bool ColoringAutoModeForReward() const;
  bool BlockWhenNoInternet() const;
  bool PencilsGalleryEnabled() const;
  bool LargeLevelsGalleryEnabled() const;

  // Each maps an unknown code to its enumeration's fallback member.
  pb::GameMode GameMode() const;
  pb::FinalWindowMode FinalWindowMode() const;
  pb::MainUIView MainUIView() const;
  pb::LargeLevelsPresentationMode LargeLevelsPresentationMode() const;
};

}  // namespace pb
