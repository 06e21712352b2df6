#pragma once
// For tests on the real services: registers in a test's container the objects the test owns, the remote
// configuration, the classic and large level services and, as chosen, the colouring, game-state,
// main-level and settings services; and the sound service, silent or on the test's own device.
//
//   RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
//                        {.randomSeed = 7});
//   RegisterSilentAudio(container);
//   container.Build();
#include <cstdint>
#include <memory>
#include <optional>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "app/remote_configs_service.h"
#include "content/coloring_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/asset_loader.h"
#include "platform/audio/audio_device.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/preferences_store.h"
#include "platform/random.h"
#include "services/audio_service.h"
#include "services/settings_service.h"
#include "services/text_style_service.h"

namespace pb::testing {

// What the test owns and the services are made from; it must outlive the container's instances.
struct CoreServiceParts {
  Engine& engine;
  AssetLoader& assets;
  PreferencesStore& preferences;
  LevelSequence& sequence;
  LargeLevelsConfigs& largeConfigs;
};

// The services a test carries beyond the level services.
struct CoreServiceChoice {
  std::optional<std::uint64_t> randomSeed = std::nullopt;  // a seeded Random when set
  bool coloring = true;
  bool gameState = true;
  bool mainLevel = false;
  bool settings = true;
};

// Registers, in this order: the parts and the container itself, the Random, the remote configuration, the
// classic and large level services, then the chosen colouring, game-state, main-level and settings
// services, and a text style service without styles. A test registers its own further services after this
// call.
inline void RegisterCoreServices(Container& container, const CoreServiceParts& parts,
                                 const CoreServiceChoice& choice = {}) {
  container.RegisterInstance<Engine>(parts.engine);
  container.RegisterInstance<AssetLoader>(parts.assets);
  container.RegisterInstance<PreferencesStore>(parts.preferences);
  container.RegisterInstance<Container>(container);
  container.RegisterInstance<LevelSequence>(parts.sequence);
  container.RegisterInstance<LargeLevelsConfigs>(parts.largeConfigs);
  if (choice.randomSeed)
    container.Register<Random>(
        [seed = *choice.randomSeed](Container&) { return std::make_unique<Random>(seed); });
  container.Register<RemoteConfigsService>(
      [](Container&) { return std::make_unique<RemoteConfigsService>(); });
  container.Register<ClassicLevelService>([](Container& c) {
    return std::make_unique<ClassicLevelService>(c, c.Resolve<RemoteConfigsService>(),
                                                 c.Resolve<LevelSequence>(), c.Resolve<PreferencesStore>());
  });
  container.Register<LargeLevelsService>([](Container& c) {
    return std::make_unique<LargeLevelsService>(c.Resolve<LargeLevelsConfigs>(), c,
                                                c.Resolve<RemoteConfigsService>());
  });
  if (choice.coloring)
    container.Register<ColoringService>([](Container& c) {
      return std::make_unique<ColoringService>(c.Resolve<ClassicLevelService>(),
                                               c.Resolve<LargeLevelsService>());
    });
  if (choice.gameState)
    container.Register<GameStateService>([](Container& c) {
      return std::make_unique<GameStateService>(c.Resolve<ClassicLevelService>(),
                                                c.Resolve<LargeLevelsService>());
    });
  if (choice.mainLevel)
    container.Register<MainLevelService>([](Container&) { return std::make_unique<MainLevelService>(); });
  if (choice.settings)
    container.Register<SettingsService>([](Container& c) {
      return std::make_unique<SettingsService>(c.Resolve<RemoteConfigsService>(),
                                               c.Resolve<PreferencesStore>());
    });
  // No styles: styled labels keep the look they were built with.
  container.Register<TextStyleService>(
      [](Container&) { return std::make_unique<TextStyleService>(TextStyleService::Styles{}, "en"); });
}

// The sound service on the AudioDevice the container carries, with `clips` in both sound configurations;
// it needs the settings service.
inline void RegisterAudioService(Container& container, const AudioConfigClips& clips = {}) {
  container.Register<AudioService>([clips](Container& c) {
    return std::make_unique<AudioService>(c.Resolve<ClassicLevelService>(), c.Resolve<LargeLevelsService>(),
                                          c.Resolve<SettingsService>(), c.Resolve<RemoteConfigsService>(),
                                          c.Resolve<Engine>(), c.Resolve<AudioDevice>(), clips, clips);
  });
}

// A silent AudioDevice and the sound service on it, without clips.
inline void RegisterSilentAudio(Container& container) {
  container.Register<AudioDevice>([](Container&) { return MakeSilentAudioDevice(); });
  RegisterAudioService(container);
}

}  // namespace pb::testing
