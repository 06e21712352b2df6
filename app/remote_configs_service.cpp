/*
 * Converts single fields of the SDK's configuration record into the types the game uses. Flags are
 * integers, on for any non-zero value, and enumeration codes are checked before they are cast, so
 * an unknown code cannot become a value without a name. Two calls may disagree if the record
 * changes between them; a caller that needs one steady answer must keep it.
 */
#include "app/remote_configs_service.h"

#include "platform/vantor/vantor.h"

namespace pb {

std::string RemoteConfigsService::LevelSequenceStringIndices() const {
  return Vantor::gameConfig().gameplay_sequence;
}

float RemoteConfigsService::LevelsSpeed() const { return Vantor::gameConfig().gameplay_levelsSpeed; }

bool RemoteConfigsService::IsBorderInclude() const { return Vantor::gameConfig().gameplay_lineDrawing != 0; }

bool RemoteConfigsService::MusicState() const { return Vantor::gameConfig().gameplay_musicState != 0; }

float RemoteConfigsService::DragSensitive() const {
  // Read once, so the value tested is the value returned: 1.5 passes through, while 2.5 gives 1.
  const float value = Vantor::gameConfig().gameplay_dragSensitive;
  // Compared as floats, so a configured 0.99 or 2.1 is excluded exactly; a NaN fails both tests.
  return value > 0.99f && value < 2.1f ? value : 1.0f;
}

std::int32_t RemoteConfigsService::AudioConfigIndexIndex() const {
  return Vantor::gameConfig().gameplay_audioConfigIndex;
}

bool RemoteConfigsService::ColoringAutoModeForReward() const {
  return Vantor::gameConfig().gameplay_autoColoringModeForReward != 0;
}

bool RemoteConfigsService::BlockWhenNoInternet() const {
  return Vantor::gameConfig().gameplay_blockWhenNoInternet != 0;
}

bool RemoteConfigsService::PencilsGalleryEnabled() const {
  return Vantor::gameConfig().gameplay_pencilsGallery != 0;
}

bool RemoteConfigsService::LargeLevelsGalleryEnabled() const {
  return Vantor::gameConfig().gameplay_largeLevelsGallery != 0;
}

// The pb:: is needed because inside the class the method's name hides the enumeration's.
pb::GameMode RemoteConfigsService::GameMode() const {
  const std::int32_t code = Vantor::gameConfig().gameplay_gameMode;
  // Code 3 becomes freePlusAuto; 0, 5 and -1 all give classic. A new enumerator needs the upper
  // bound raised with it.
  return code >= 1 && code <= 4 ? static_cast<pb::GameMode>(code) : pb::GameMode::classic;
}

pb::FinalWindowMode RemoteConfigsService::FinalWindowMode() const {
  const std::int32_t code = Vantor::gameConfig().gameplay_finalWindowMode;
  return code >= 1 && code <= 3 ? static_cast<pb::FinalWindowMode>(code) : pb::FinalWindowMode::classic;
}

pb::MainUIView RemoteConfigsService::MainUIView() const {
  return Vantor::gameConfig().gameplay_mainUIView == 1 ? pb::MainUIView::bigIcons : pb::MainUIView::classic;
}

pb::LargeLevelsPresentationMode RemoteConfigsService::LargeLevelsPresentationMode() const {
  switch (Vantor::gameConfig().gameplay_largeLevelsPresentationMode) {
    case 0:
      return pb::LargeLevelsPresentationMode::none;
    case 1:
      return pb::LargeLevelsPresentationMode::onlyFirst;
    // Unknown codes such as 7 or -1 land here with 2, so the fallback is not the zero member.
    default:
      return pb::LargeLevelsPresentationMode::everyNewLevel;
  }
}

}  // namespace pb
