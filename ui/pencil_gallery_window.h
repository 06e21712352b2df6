#pragma once
// The pencil gallery: a scrolling window with one item per pencil of the collection. Each showing
// recomputes the items' looks and scrolls to the current pencil; choosing a pencil closes it. Before every
// classic level it tells UIService whether an earned pencil is waiting that the player has not seen.
#include <functional>
#include <vector>

#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameObject;
class PencilItemUI;
class PencilService;
class RectTransform;
class ScrollRect;
class UIService;
class VantorService;

class PencilGalleryWindow : public BaseWindowController {
 public:
  // Authored: fills a fresh object with one item's look and its PencilItemUI.
  std::function<void(GameObject&)> itemTemplate;
  RectTransform* contentTransform = nullptr;  // the scroll content that holds the items
  ScrollRect* scrollView = nullptr;

  void Inject(Container& container) override;
  void Construct(PencilService& pencilService, UIService& uiService, ClassicLevelService& classicLevel,
                 VantorService& vantorService);
  void OnCreate() override;
  void Show() override;
  void Hide() override;

  const std::vector<PencilItemUI*>& Items() const { return _items; }
  // The item of the current pencil as the last look computation found it; null before any.
  PencilItemUI* CurrentActiveItem() const { return currentActiveItem; }

 private:
  void CreateItems();
  void SetPencilItemState(PencilItemUI& item, int levelShowNumber, bool isItemVisibleNow);
  bool IsNewPencilAvailable() const;

  std::vector<PencilItemUI*> _items;
  PencilService* _pencilService = nullptr;
  UIService* _uiService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  VantorService* _vantorService = nullptr;
  Container* _container = nullptr;
  PencilItemUI* currentActiveItem = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
