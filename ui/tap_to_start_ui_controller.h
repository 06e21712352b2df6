#pragma once
// The hint of the very first level: how to draw, until the first touch. It is there only when the scene
// starts on shown level 1 with the border lines to draw, and goes for good at the first held pointer.
#include "platform/component.h"

namespace pb {

class ClassicLevelService;
class Container;
class RemoteConfigsService;

class TapToStartUIController : public Component {
 public:
  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService, RemoteConfigsService& remoteConfigsService);

  void Start() override;
  void Update() override;

 private:
  ClassicLevelService* classicLevelService = nullptr;
  RemoteConfigsService* _configsService = nullptr;
};

}  // namespace pb
