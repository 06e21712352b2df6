/*
 * Builds one card per pencil under the scroll content and keeps the cards' looks in step with the
 * pencil and level services. Injection has to come before OnCreate, which subscribes to the
 * services and creates the items through the container. A card's choice event leads back to Hide,
 * and showing, hiding and the check for new pencils all work on the same list of item pointers.
 */
#include "ui/pencil_gallery_window.h"

#include <cassert>
#include <string>

#include "collection/pencil_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "services/vantor_service.h"
#include "ui/gallery_scroll.h"
#include "ui/pencil_item_ui.h"
#include "ui/ui_service.h"

namespace pb {

void PencilGalleryWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &PencilGalleryWindow::Construct);
  // Kept because CreateItems needs the container later, when OnCreate makes the cards.
  _container = &container;
}

void PencilGalleryWindow::Construct(PencilService& pencilService, UIService& uiService,
                                    ClassicLevelService& classicLevel, VantorService& vantorService) {
  _pencilService = &pencilService;
  _uiService = &uiService;
  classicLevelService = &classicLevel;
  _vantorService = &vantorService;
}

void PencilGalleryWindow::OnCreate() {
  BaseWindowController::OnCreate();
  assert(_container != nullptr && "the pencil gallery is made through the container");
  assert(itemTemplate && contentTransform != nullptr && "the pencil gallery needs its item and content");
  // With asserts compiled out, a window lacking one of these stays without subscriptions and
  // items.
  if (_container == nullptr || !itemTemplate || contentTransform == nullptr) return;
  _subscriptions += _uiService->OnPencilSkinsWindowCalled.Subscribe([this] { Show(); });
  // The check runs when the event is raised, so it uses the level number and the seen marks of
  // that moment.
  _subscriptions += classicLevelService->OnPreLevelStarted.Subscribe(
      [this] { _uiService->NewPencilsAvailable(IsNewPencilAvailable()); });
  CreateItems();
}

void PencilGalleryWindow::CreateItems() {
  const int levelShowNumber = classicLevelService->LevelShowNumber();
  for (int index = 0; index < _pencilService->PencilsCount(); ++index) {
    const PencilData& pencil = _pencilService->GetPencilByIndex(index);
    GameObject& object = _container->Instantiate(gameObject().scene(), &contentTransform->gameObject(),
                                                 "Pencil " + pencil.ID, itemTemplate);
    PencilItemUI* item = object.GetComponent<PencilItemUI>();
    assert(item != nullptr && "the pencil item template must add a PencilItemUI");
    // An object without the component stays in the content but never enters _items, so the loops
    // over the items need no null check.
    if (item == nullptr) continue;
    item->Init(pencil, *_vantorService, *_pencilService);
    _subscriptions += item->OnPencilChosen.Subscribe([this] { Hide(); });
    _items.push_back(item);
    // False leaves the new marks alone: the player has not opened the gallery yet, and creating a
    // card must not count as seeing it.
    SetPencilItemState(*item, levelShowNumber, false);
  }
}

void PencilGalleryWindow::Show() {
  BaseWindowController::Show();
  const int levelShowNumber = classicLevelService->LevelShowNumber();
  // The looks go first, because this pass refreshes currentActiveItem, which the scrolling below
  // reads.
  for (PencilItemUI* item : _items) SetPencilItemState(*item, levelShowNumber, true);
  if (scrollView != nullptr && currentActiveItem != nullptr)
    if (const auto* target = currentActiveItem->gameObject().GetComponent<RectTransform>())
      ScrollTo(*scrollView, *target);
}

void PencilGalleryWindow::Hide() {
  BaseWindowController::Hide();
  // A card still waiting for its rewarded request gives it up here; the others return at once.
  for (PencilItemUI* item : _items) item->CancelLoading();
}

void PencilGalleryWindow::SetPencilItemState(PencilItemUI& item, int levelShowNumber, bool isItemVisibleNow) {
  item.SetPencilItemState(levelShowNumber, isItemVisibleNow);
  // Only a chosen item writes the pointer, so the earlier one stays when no item shows the chosen
  // look.
  if (item.IsChosen()) currentActiveItem = &item;
}

// Reads the marks without writing them, so asking before a level leaves a pencil new until the
// gallery is shown.
bool PencilGalleryWindow::IsNewPencilAvailable() const {
  const int levelShowNumber = classicLevelService->LevelShowNumber();
  for (const PencilItemUI* item : _items) {
    if (item->pencilData.IsPencilAvailable(levelShowNumber) && item->IsItemNew() &&
        !_pencilService->IsPencilUnlocked(item->pencilData.ID))
      return true;
  }
  return false;
}

}  // namespace pb
