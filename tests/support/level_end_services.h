#pragma once
// The services the level-end windows reach beyond the core ones: the match score, the final card and its
// invented players, the pencil collection with its pictures (none drawn), the advertisements, and silent
// haptics. Register after RegisterCoreServices with a seeded Random and the audio service:
//   RegisterCoreServices(container, {...}, {.randomSeed = 17, .coloring = false, .mainLevel = true});
//   RegisterSilentAudio(container);
//   RegisterLevelEndServices(container);
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/pencil_service.h"
#include "content/match_service.h"
#include "levels/classic_level_service.h"
#include "pencil/pencil_sprites.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/haptics.h"
#include "platform/preferences_store.h"
#include "platform/random.h"
#include "services/settings_service.h"
#include "services/vibration_service.h"
#include "tests/support/advertisement_services.h"
#include "ui/fake_user_service.h"
#include "ui/final_card_service.h"

namespace pb::testing {

// A pencil of the collection that opens at `openLevel`, without pictures.
inline PencilData TestPencil(std::string id, int openLevel) {
  PencilData pencil;
  pencil.ID = std::move(id);
  pencil.OpenLevel = openLevel;
  return pencil;
}

struct LevelEndServiceChoice {
  PencilConfigs pencils{{TestPencil("first", 0), TestPencil("second", 4), TestPencil("third", 8)}};
  std::vector<FakeUserData> fakeUsers{{.Nickname = "DoodleFrog", .Avatar = {}},
                                      {.Nickname = "PixelPanda", .Avatar = {}}};
};

inline void RegisterLevelEndServices(Container& container, LevelEndServiceChoice choice = {}) {
  container.Register<MatchService>([](Container& c) {
    return std::make_unique<MatchService>(c.Resolve<ClassicLevelService>(), c.Resolve<Random>());
  });
  container.Register<FinalCardService>([](Container&) { return std::make_unique<FinalCardService>(); });
  container.Register<FakeUserService>([users = std::move(choice.fakeUsers)](Container& c) {
    return std::make_unique<FakeUserService>(users, c.Resolve<ClassicLevelService>());
  });
  RegisterAdvertisementServices(container);
  container.Register<PencilService>([pencils = std::move(choice.pencils)](Container& c) {
    return std::make_unique<PencilService>(pencils, c.Resolve<ClassicLevelService>(),
                                           c.Resolve<PreferencesStore>());
  });
  container.Register<PencilSprites>([](Container&) { return std::make_unique<PencilSprites>("", false); });
  container.Register<DesktopHaptics, Haptics>(
      [](Container&) { return std::make_unique<DesktopHaptics>([](std::string_view) {}); });
  container.Register<VibrationService>([](Container& c) {
    return std::make_unique<VibrationService>(c.Resolve<ClassicLevelService>(), c.Resolve<SettingsService>(),
                                              c.Resolve<Haptics>());
  });
}

}  // namespace pb::testing
