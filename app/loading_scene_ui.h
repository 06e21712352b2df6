#pragma once
// The loading screen: waits for the publisher SDK, loads the "Game" scene once, and goes away when the
// first classic level has started.
#include <memory>

#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class Container;
struct SceneLoad;

class LoadingSceneUI : public Component {
 public:
  static constexpr float hideDuration = 0.3f;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService);
  void Start() override;
  void Update() override;
  void GotoGame();
  void HideLogo();

  bool IsHidden() const { return _hidden; }
  const SceneLoad* Loading() const { return loading.get(); }

 private:
  Routine DestroyAfterHide();

  ClassicLevelService* classicLevelService = nullptr;
  std::shared_ptr<const SceneLoad> loading;
  Subscription _hideLogo;
  bool _hidden = false;
};

}  // namespace pb
