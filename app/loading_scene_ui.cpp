/*
 * Moves the game from the loading scene to the "Game" scene: Update requests the load, and the
 * level service's event later takes the screen down. Construct must have supplied the service
 * before Start subscribes to it.
 */
#include "app/loading_scene_ui.h"

#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/vantor/vantor.h"

namespace pb {

void LoadingSceneUI::Inject(Container& container) { container.Construct(*this, &LoadingSceneUI::Construct); }

void LoadingSceneUI::Construct(ClassicLevelService& service) { classicLevelService = &service; }

void LoadingSceneUI::Start() {
  // The screen stays over the game until the first classic level has started.
  engine().DontDestroyOnLoad(gameObject());
  _hideLogo = classicLevelService->OnLevelStarted.Subscribe([this] { HideLogo(); });
}

void LoadingSceneUI::Update() {
  // A non-null loading marks the load as already requested, so later frames do not request it
  // again.
  if (Vantor::isInitialized() && !loading) GotoGame();
}

void LoadingSceneUI::GotoGame() { loading = engine().LoadSceneAsync("Game"); }

void LoadingSceneUI::HideLogo() {
  // Without this, each later level start would launch another destroy routine.
  _hideLogo.Disconnect();
  _hidden = true;
  StartRoutine(DestroyAfterHide());
}

Routine LoadingSceneUI::DestroyAfterHide() {
  co_await WaitSeconds{hideDuration};
  engine().Destroy(gameObject());
}

}  // namespace pb
