/*
 * Builds the pencil's line decorations and the win effects as child objects, all drawn from one
 * set of art made in OnCreate. Inject has the container call Construct, which stores the services
 * that OnCreate reads, so it has to come first. Without services the caps and spreadings get a
 * null colouring service and the win effects are not built.
 */
#include "app/gameplay_components.h"

#include <utility>
#include <vector>

#include "app/remote_configs_service.h"
#include "content/border_ends_controller.h"
#include "content/coloring_service.h"
#include "content/decoration_art.h"
#include "content/decoration_builder.h"
#include "content/line_ends_controller.h"
#include "content/spreading_controller.h"
#include "content/win_effect_controller.h"
#include "content/win_effects_builder.h"
#include "content/win_spreading_controller.h"
#include "content/word_image.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/render/graphics.h"
#include "platform/text/text_resources.h"
#include "ui/builders/ui_look.h"

namespace pb {

namespace {

constexpr float kWordPixelSize = 96;

// The dragged pencil's spreading is smaller and softer than the path-following one's.
constexpr SpreadingLook kDefaultSpreading{.baseSizeMultiplier = 1, .opacity = 0.55f, .emissionRate = 40};
// The dragged pencil's dab is as wide as an area cell, so an area whose cells are all reached is coloured.
constexpr SpreadingLook kFreeSpreading{
    .baseSizeMultiplier = 0.7f, .opacity = 0.35f, .emissionRate = 30, .brushWorldSize = 2};

// The localised "completed" in the interface's header look for the language.
Image CompletedWord(TextResources& text, const std::string& language) {
  const UiLook look = LoadUiLook(text.fonts().contentFolder(), language, false);
  const FontAsset& font = look.style.fontAsset;
  // Bold faces are taken only when the header style asks for bold and the font has some; otherwise
  // the regular faces are used, so a font without bold faces still yields a word.
  const bool bold = look.style.headerMat.bold && !font.boldFaces.empty();
  std::vector<FontFileFace> faces;
  for (const FontFace& face : bold ? font.boldFaces : font.faces) faces.push_back({face.file, face.index});
  return RenderWordImage(text.fonts().Chain(faces), look.Text("completed"), kWordPixelSize,
                         look.style.headerMat);
}

}  // namespace

GameplayComponents::GameplayComponents(std::string language) : _language(std::move(language)) {}

GameplayComponents::~GameplayComponents() = default;

void GameplayComponents::Inject(Container& container) {
  container.Construct(*this, &GameplayComponents::Construct);
}

void GameplayComponents::Construct(ColoringService& coloringService,
                                   RemoteConfigsService& remoteConfigsService,
                                   ClassicLevelService& classicLevelService,
                                   LargeLevelsService& largeLevelsService, TextResources& textResources) {
  // Services holds only references, so the five services must outlive their use here. An empty
  // pointer is how OnCreate recognises that Construct was not run.
  _services = std::make_unique<Services>(Services{coloringService, remoteConfigsService, classicLevelService,
                                                  largeLevelsService, textResources});
}

void GameplayComponents::OnCreate() {
  _art = std::make_shared<const DecorationArt>(MakeDecorationArt());
  ColoringService* coloring = _services ? &_services->coloring : nullptr;
  _lineEnds = &BuildLineEnds(gameObject().CreateChild("LineEndsController"), *_art, coloring);
  _spreadingDefault = &BuildSpreading(gameObject().CreateChild("SpreadingControllerDefault"), *_art,
                                      kDefaultSpreading, coloring);
  _spreadingFree =
      &BuildSpreading(gameObject().CreateChild("SpreadingControllerFree"), *_art, kFreeSpreading, coloring);
  _borderEnds = &BuildBorderEnds(gameObject().CreateChild("BorderEndsController"), *_art);
  // The template captures the shared art by value and not this component, so a copy of the
  // template keeps the art alive by itself.
  _wrongLine = [art = _art](GameObject& parent) -> WrongLineController& {
    return BuildWrongLine(parent, *art);
  };
  // Returning here leaves _winSpreading and _winEffect null, so callers of WinSpreading() and
  // WinEffect() must check the pointer, while the decorations above exist either way.
  if (!_services) return;
  // The word becomes a texture only when there is a graphics context; without one the banner is
  // still built, with a null word.
  const auto word =
      graphics::HasContext() ? MakeWordTexture(CompletedWord(_services->text, _language)) : nullptr;
  _winSpreading = &BuildWinBanner(gameObject().CreateChild("WinSpreading"), *_art, word,
                                  _services->remoteConfigs, _services->classic, _services->large);
  _winEffect =
      &BuildWinConfetti(gameObject().CreateChild("WinEffect"), *_art, _services->classic, _services->large);
}

// Call only after OnCreate, as _borderEnds is null until then. Any mode other than classic
// switches the markers' object off.
void GameplayComponents::ChangeBehaviour(LevelMode mode) {
  _borderEnds->gameObject().SetActive(mode == LevelMode::classic);
}

}  // namespace pb
