#pragma once
// The advertisements service with what it needs beyond the core services: the connection service on a
// controllable network and the rating service, whose pop-up is an empty object. Register after
// RegisterCoreServices:
//   test::FakeNetwork network;                    // optional: a test that sets the network's answers
//   RegisterAdvertisementServices(container, &network);
#include <memory>

#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/net/network.h"
#include "platform/scene.h"
#include "services/build_settings.h"
#include "services/connection_service.h"
#include "services/rate_us_service.h"
#include "services/vantor_service.h"
#include "tests/support/fake_network.h"

namespace pb::testing {

// `network`: the test's own, which must outlive the container; null: an always answering one the
// container owns.
inline void RegisterAdvertisementServices(Container& container, test::FakeNetwork* network = nullptr) {
  if (network != nullptr)
    container.RegisterInstance<test::FakeNetwork, Network>(*network);
  else
    container.Register<test::FakeNetwork, Network>(
        [](Container&) { return std::make_unique<test::FakeNetwork>(); });
  container.Register<ConnectionService>([](Container& c) {
    return std::make_unique<ConnectionService>(c.Resolve<Engine>(), c.Resolve<Network>(),
                                               CompiledBuildSettings().pingAddress);
  });
  container.Register<RateUsService>([](Container& c) {
    return std::make_unique<RateUsService>(
        c, c.Resolve<ClassicLevelService>(), [](Container& made) -> GameObject& {
          return made.Resolve<Engine>().activeScene().CreateObject("RateUsPopUp");
        });
  });
  container.Register<VantorService>([](Container& c) {
    return std::make_unique<VantorService>(c.Resolve<Engine>(), c.Resolve<ConnectionService>(),
                                           c.Resolve<ClassicLevelService>(), c.Resolve<LargeLevelsService>(),
                                           c.Resolve<RateUsService>());
  });
}

}  // namespace pb::testing
