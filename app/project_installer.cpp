/*
 * Registers a factory for each service type and loads the authored files that some of them are
 * built from. A factory asks the container for its constructor's dependencies by type, so the
 * dependency graph is the set of Resolve calls below. The factories copy the installer's own
 * fields but hold the preferences store by reference: the installer may go away after
 * InstallBindings, while the store must outlive every factory call and every service that keeps
 * it.
 */
#include "app/project_installer.h"

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "app/remote_configs_service.h"
#include "collection/pencil_list_file.h"
#include "collection/pencil_service.h"
#include "content/coloring_service.h"
#include "content/match_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_level_presentation_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/audio/audio_device.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/external_pages.h"
#include "platform/files.h"
#include "platform/haptics.h"
#include "platform/net/network.h"
#include "platform/random.h"
#include "services/analytics_service.h"
#include "services/audio_clips.h"
#include "services/audio_service.h"
#include "services/build_settings.h"
#include "services/connection_service.h"
#include "services/debug_service.h"
#include "services/localize_style_configs.h"
#include "services/rate_us_service.h"
#include "services/settings_service.h"
#include "services/text_style_service.h"
#include "services/vantor_service.h"
#include "services/vibration_service.h"
#include "ui/builders/rate_us_builder.h"
#include "ui/fake_user_service.h"
#include "ui/final_card_service.h"
#include "ui/tutorial_service.h"

namespace pb {

namespace {

// Gives a sequence in every case: an unreadable file or a rejected text is logged and becomes an
// empty sequence, so callers need no null check but must cope with having no levels.
std::unique_ptr<LevelSequence> LoadClassicList(const std::filesystem::path& file) {
  const auto text = files::ReadWholeFile(file);
  if (!text) {
    LogError("level list " + file.string() + ": missing or unreadable");
    return std::make_unique<LevelSequence>();
  }
  // The path goes into the parser, and the error that comes back is logged without adding the file
  // to it here.
  auto result = ParseLevelSequence(*text, file.string());
  if (!result.sequence) {
    LogError(result.error);
    return std::make_unique<LevelSequence>();
  }
  // Moved out of the parse result, which is discarded on return, so the list is not copied.
  return std::make_unique<LevelSequence>(std::move(*result.sequence));
}

LocalizeStyleConfigs LoadStyles(const std::filesystem::path& file) {
  const auto text = files::ReadWholeFile(file);
  if (!text) {
    LogError("text styles " + file.string() + ": missing or unreadable; labels keep their built look");
    return {};
  }
  return LoadLocalizeStyleConfigs(*text, file.filename().string());
}

// An unreadable file gives an empty list, so the service is still made, only without users.
std::vector<FakeUserData> LoadFakeUsers(const std::filesystem::path& file) {
  const auto text = files::ReadWholeFile(file);
  if (!text) {
    LogError("fake users " + file.string() + ": missing or unreadable");
    return {};
  }
  return LoadFakeUserDatas(*text, file.filename().string());
}

std::unique_ptr<LargeLevelsConfigs> LoadLargeList(const std::filesystem::path& file,
                                                  PreferencesStore& preferences) {
  const auto text = files::ReadWholeFile(file);
  if (!text) {
    LogError("large picture list " + file.string() + ": missing or unreadable");
    // This fallback is default-constructed and never sees the preferences; only a list that was
    // read is loaded with them.
    return std::make_unique<LargeLevelsConfigs>();
  }
  return std::make_unique<LargeLevelsConfigs>(LoadLargeLevelsConfigs(*text, file.string(), preferences));
}

}  // namespace

void ProjectInstaller::InstallBindings(Container& container, PreferencesStore& preferences) const {
  // The platform's sound output and haptics, made when the services that use them are.
  container.Register<AudioDevice>([headless = headless](Container&) {
    return OpenAudioDevice(AudioDeviceSettings{.headless = headless});
  });
  container.Register<Haptics>([](Container&) { return OpenDeviceHaptics(); });
  container.Register<ColoringService>([](Container& c) {
    // Both services are resolved as arguments of one call, and C++ leaves their order open.
    // Nothing may rely on the classic service being resolved before the large one here; the same
    // holds for the other factories with several Resolve arguments.
    return std::make_unique<ColoringService>(c.Resolve<ClassicLevelService>(),
                                             c.Resolve<LargeLevelsService>());
  });
  container.Register<GameStateService>([](Container& c) {
    return std::make_unique<GameStateService>(c.Resolve<ClassicLevelService>(),
                                              c.Resolve<LargeLevelsService>());
  });
  // Starts with a null CurrentLevelService, so the pointer is of no use until a level mode has
  // been set.
  container.Register<MainLevelService>([](Container&) { return std::make_unique<MainLevelService>(); });
  container.Register<ClassicLevelService>([&preferences](Container& c) {
    // The service also receives the container itself. Resolving ColoringService from this
    // constructor would form a circle, because that factory needs this service first.
    return std::make_unique<ClassicLevelService>(c, c.Resolve<RemoteConfigsService>(),
                                                 c.Resolve<LevelSequence>(), preferences);
  });
  container.Register<LargeLevelsService>([](Container& c) {
    return std::make_unique<LargeLevelsService>(c.Resolve<LargeLevelsConfigs>(), c,
                                                c.Resolve<RemoteConfigsService>());
  });
  container.Register<LargeLevelPresentationService>([](Container& c) {
    return std::make_unique<LargeLevelPresentationService>(
        c.Resolve<LargeLevelsConfigs>(), c.Resolve<LargeLevelsService>(), c.Resolve<ClassicLevelService>());
  });
  // The list is chosen once, at installation: a content folder "game" gives
  // game/pencils/pencils.json, or game/pencils/debug_pencils.json with debug set. The parentheses
  // are needed because / binds more tightly than ?:.
  const auto pencils = contentFolder / "pencils" / (debug ? "debug_pencils.json" : "pencils.json");
  container.Register<PencilService>([pencils, &preferences](Container& c) {
    return std::make_unique<PencilService>(LoadPencilListOrPlain(pencils), c.Resolve<ClassicLevelService>(),
                                           preferences);
  });
  container.Register<SettingsService>([&preferences](Container& c) {
    return std::make_unique<SettingsService>(c.Resolve<RemoteConfigsService>(), preferences);
  });
  container.Register<AnalyticsService>(
      [](Container& c) { return std::make_unique<AnalyticsService>(c.Resolve<ClassicLevelService>()); });
  container.Register<TutorialService>([&preferences](Container& c) {
    return std::make_unique<TutorialService>(c.Resolve<ClassicLevelService>(), preferences);
  });
  container.Register<VantorService>([](Container& c) {
    // Engine is not registered in this function, and neither are Random and AssetLoader; the
    // container has to know all three by the time a factory asks for them.
    return std::make_unique<VantorService>(c.Resolve<Engine>(), c.Resolve<ConnectionService>(),
                                           c.Resolve<ClassicLevelService>(), c.Resolve<LargeLevelsService>(),
                                           c.Resolve<RateUsService>());
  });
  // What the game hands to the outside world: the pinged address, the store and support pages.
  container.Register<Network>([](Container&) { return OpenSystemNetwork(); });
  container.Register<ConnectionService>([](Container& c) {
    // The address comes from the compiled build settings, so neither the installer's fields nor
    // the remote configuration can change it.
    return std::make_unique<ConnectionService>(c.Resolve<Engine>(), c.Resolve<Network>(),
                                               CompiledBuildSettings().pingAddress);
  });
  container.Register<ExternalPages>([headless = headless](Container&) {
    return std::make_unique<ExternalPages>(ExternalPagesSettings{
        .allowedHosts = CompiledBuildSettings().ExternalPageHosts(), .headless = headless});
  });
  // Copying the shared pointer keeps the look alive until the pop-up template is built from it,
  // which happens only when this factory runs.
  container.Register<RateUsService>([look = look](Container& c) {
    return std::make_unique<RateUsService>(c, c.Resolve<ClassicLevelService>(), RateUsPopUpTemplate(look));
  });
  container.Register<DebugService>([](Container&) { return std::make_unique<DebugService>(); });
  container.Register<MatchService>([](Container& c) {
    return std::make_unique<MatchService>(c.Resolve<ClassicLevelService>(), c.Resolve<Random>());
  });
  container.Register<FinalCardService>([](Container&) { return std::make_unique<FinalCardService>(); });
  // The path is put together at installation, but the file is read inside the factory, so a
  // missing file is logged only when the service is made.
  container.Register<FakeUserService>([users = contentFolder / "users" / "fake_users.json"](Container& c) {
    return std::make_unique<FakeUserService>(LoadFakeUsers(users), c.Resolve<ClassicLevelService>());
  });
  container.Register<RemoteConfigsService>(
      [](Container&) { return std::make_unique<RemoteConfigsService>(); });
  const auto styles = contentFolder / "text" / "localize_styles.json";
  // The language is copied here, so changing the installer's field after InstallBindings has no
  // effect on the text styles.
  container.Register<TextStyleService>([styles, language = language](Container&) {
    return std::make_unique<TextStyleService>(LoadStyles(styles).LocalizationStyles, language);
  });
  container.Register<VibrationService>([](Container& c) {
    return std::make_unique<VibrationService>(c.Resolve<ClassicLevelService>(), c.Resolve<SettingsService>(),
                                              c.Resolve<Haptics>());
  });
  const auto audio = contentFolder / "audio";
  container.Register<AudioService>([audio](Container& c) {
    // The last two arguments are both paths, so the compiler would not notice them being swapped;
    // default.json has to stay first.
    return std::make_unique<AudioService>(
        c.Resolve<ClassicLevelService>(), c.Resolve<LargeLevelsService>(), c.Resolve<SettingsService>(),
        c.Resolve<RemoteConfigsService>(), c.Resolve<Engine>(), c.Resolve<AudioDevice>(),
        c.Resolve<AssetLoader>(), audio / "default.json", audio / "corvane.json");
  });
  // Shared by the two list factories below, each of which copies it, since this local is gone by
  // the time they may run.
  const auto levels = contentFolder / "levels";
  container.Register<LevelSequence>(
      [levels](Container&) { return LoadClassicList(levels / "classic.json"); });
  container.Register<LargeLevelsConfigs>(
      [levels, &preferences](Container&) { return LoadLargeList(levels / "large.json", preferences); });
}

}  // namespace pb
