#include "ui/large_levels_gallery_window.h"

#include <cassert>
#include <string>
#include <utility>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_level_data.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "services/vantor_service.h"
#include "ui/gallery_scroll.h"
#include "ui/large_completed_image_window.h"
#include "ui/large_level_item_ui.h"
#include "ui/ui_service.h"

namespace pb {

void LargeLevelsGalleryWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &LargeLevelsGalleryWindow::Construct);
}

void LargeLevelsGalleryWindow::Construct(MainLevelService& mainLevelService,
                                         LargeLevelsService& largeLevelsService, UIService& uiService,
                                         ClassicLevelService& classicLevel, VantorService& vantorService,
                                         GameStateService& gameStateService, Container& container) {
  _mainLevelService = &mainLevelService;
  _largeLevelsService = &largeLevelsService;
  _uiService = &uiService;
  classicLevelService = &classicLevel;
  _vantorService = &vantorService;
  _gameStateService = &gameStateService;
  _container = &container;
}

void LargeLevelsGalleryWindow::OnCreate() {
  BaseWindowController::OnCreate();
  _subscriptions += _uiService->OnLargeLevelsGalleryWindowCalled.Subscribe(
      [this](std::function<void()> callback) { ShowWithCallback(std::move(callback)); });
  _subscriptions += classicLevelService->OnPreLevelStarted.Subscribe(
      [this] { _uiService->NewLargeLevelsAvailable(CheckNewLevels()); });
  CreateItems();
}

void LargeLevelsGalleryWindow::CreateItems() {
  assert(itemTemplate && contentTransform != nullptr && "the gallery needs its item template and content");
  const int showNumber = classicLevelService->LevelShowNumber();
  for (int index = 0; index < _largeLevelsService->LevelsCount(); ++index) {
    LargeLevelData& record = _largeLevelsService->GetLevelByIndex(index);
    GameObject& object = _container->Instantiate(gameObject().scene(), &contentTransform->gameObject(),
                                                 "Item " + record.ID, itemTemplate);
    LargeLevelItemUI* item = object.GetComponent<LargeLevelItemUI>();
    assert(item != nullptr && "the item template must make a LargeLevelItemUI");
    item->Init(*_mainLevelService, record, *_largeLevelsService, *_vantorService, *_gameStateService);
    item->SetLargeLevelItemState(showNumber, false);
    _subscriptions += item->OnLevelEntered.Subscribe([this] { Hide(); });
    _subscriptions += item->OnCompletedImageCalled.Subscribe(
        [this](std::shared_ptr<Texture> image) { completedImageWindow->Show(std::move(image)); });
    levelItems.push_back(item);
  }
}

void LargeLevelsGalleryWindow::ShowWithCallback(Callback callback) {
  const int showNumber = classicLevelService->LevelShowNumber();
  for (LargeLevelItemUI* item : levelItems) item->SetLargeLevelItemState(showNumber, true);
  BaseWindowController::ShowWithCallback([this, callback = std::move(callback)] {
    if (callback) callback();
    for (LargeLevelItemUI* item : levelItems) item->RefreshIcons();
    LargeLevelItemUI::AllowStartAgain();
  });
}

void LargeLevelsGalleryWindow::Hide() {
  BaseWindowController::Hide();
  for (LargeLevelItemUI* item : levelItems)
    if (item->IsLoading()) item->ResetLoading();
}

bool LargeLevelsGalleryWindow::CheckNewLevels() {
  const int showNumber = classicLevelService->LevelShowNumber();
  for (LargeLevelItemUI* item : levelItems) {
    if (item->LargeLevelData->OpenLevel <= showNumber && item->LargeLevelData->IsItemNew()) {
      if (scrollView != nullptr)
        if (const auto* target = item->gameObject().GetComponent<RectTransform>())
          ScrollTo(*scrollView, *target);
      return true;
    }
  }
  return false;
}

}  // namespace pb
