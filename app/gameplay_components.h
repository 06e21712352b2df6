#pragma once
// The drawing helpers the pencil takes its line decorations from: the line caps, the two colour
// spreading effects (under the path-following pencil and under the dragged one), the border-path
// markers and the wrong-line template. The border-ends markers belong to the classic mode only.
// The win effects (banner and confetti) live here too, as children of this object.
#include <memory>
#include <string>

#include "content/wrong_line_controller.h"
#include "levels/level_mode.h"
#include "platform/component.h"

namespace pb {

class BorderEndsController;
class ClassicLevelService;
class ColoringService;
class Container;
class GameObject;
class LargeLevelsService;
class LineEndsController;
class RemoteConfigsService;
class SpreadingController;
class TextResources;
class WinEffectController;
class WinSpreadingController;
struct DecorationArt;

class GameplayComponents : public Component {
 public:
  // `language`: the player's language, for the win banner's word.
  explicit GameplayComponents(std::string language = "en");
  ~GameplayComponents() override;

  void Inject(Container& container) override;
  void Construct(ColoringService& coloringService, RemoteConfigsService& remoteConfigsService,
                 ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService,
                 TextResources& textResources);

  // Builds every decoration. The win effects and the caps' and spreadings' drawing colour need the
  // services: made without Construct (plainly added, not through the container) there are none.
  void OnCreate() override;
  void ChangeBehaviour(LevelMode mode);

  LineEndsController& LineEnds() const { return *_lineEnds; }
  SpreadingController& SpreadingControllerDefault() const { return *_spreadingDefault; }
  SpreadingController& SpreadingControllerFree() const { return *_spreadingFree; }
  BorderEndsController& BorderEnds() const { return *_borderEnds; }
  const WrongLineTemplate& WrongLine() const { return _wrongLine; }
  WinSpreadingController* WinSpreading() const { return _winSpreading; }
  WinEffectController* WinEffect() const { return _winEffect; }

 private:
  struct Services {
    ColoringService& coloring;
    RemoteConfigsService& remoteConfigs;
    ClassicLevelService& classic;
    LargeLevelsService& large;
    TextResources& text;
  };

  std::string _language;
  std::unique_ptr<Services> _services;
  std::shared_ptr<const DecorationArt> _art;  // shared with every wrong line the template makes
  LineEndsController* _lineEnds = nullptr;
  SpreadingController* _spreadingDefault = nullptr;
  SpreadingController* _spreadingFree = nullptr;
  BorderEndsController* _borderEnds = nullptr;
  WrongLineTemplate _wrongLine;
  WinSpreadingController* _winSpreading = nullptr;
  WinEffectController* _winEffect = nullptr;
};

}  // namespace pb
