#pragma once
// Builds the win effects on the given objects: the banner with its word, sparkles and show and hide
// clips, bound to the level services' wins; and the confetti.
#include <memory>

#include "content/decoration_art.h"

namespace pb {

class GameObject;
class ILevelService;
class RemoteConfigsService;
class Texture;
class WinEffectController;
class WinSpreadingController;

// Shown on every win of either service and hidden when the won level is let go. `word` may be null (no
// graphics): the banner then animates without drawing.
WinSpreadingController& BuildWinBanner(GameObject& object, const DecorationArt& art,
                                       const std::shared_ptr<Texture>& word,
                                       const RemoteConfigsService& remoteConfigsService,
                                       ILevelService& classicLevelService, ILevelService& largeLevelsService);
WinEffectController& BuildWinConfetti(GameObject& object, const DecorationArt& art,
                                      ILevelService& classicLevelService, ILevelService& largeLevelsService);

// Over the pencil; the level-end windows, drawn on the canvas after every camera, cover them.
namespace win_effects_order {
inline constexpr int kBanner = 40000;
inline constexpr int kConfetti = 40100;
}  // namespace win_effects_order

}  // namespace pb
