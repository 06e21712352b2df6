#pragma once
// The gallery of large pictures: one item per picture, in the order of the large levels configuration.
// Each showing recomputes the items' looks from the classic level number (consuming new-content marks);
// before every classic level starts it tells UIService whether a newly opened picture waits, scrolled
// into view.
#include <functional>
#include <vector>

#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameObject;
class GameStateService;
class LargeCompletedImageWindow;
class LargeLevelItemUI;
class LargeLevelsService;
class MainLevelService;
class RectTransform;
class ScrollRect;
class UIService;
class VantorService;

class LargeLevelsGalleryWindow : public BaseWindowController {
 public:
  // Builds one item's look on the object given; the object must end up with a LargeLevelItemUI. Authored.
  std::function<void(GameObject&)> itemTemplate;
  RectTransform* contentTransform = nullptr;  // the scroll content that holds the items; authored
  ScrollRect* scrollView = nullptr;           // authored
  LargeCompletedImageWindow* completedImageWindow = nullptr;  // authored

  void Inject(Container& container) override;
  void Construct(MainLevelService& mainLevelService, LargeLevelsService& largeLevelsService,
                 UIService& uiService, ClassicLevelService& classicLevelService, VantorService& vantorService,
                 GameStateService& gameStateService, Container& container);
  void OnCreate() override;
  void Hide() override;
  void ShowWithCallback(Callback callback) override;

  const std::vector<LargeLevelItemUI*>& LevelItems() const { return levelItems; }
  // Whether an opened picture is new at the classic level now shown; the first one is scrolled into view.
  bool CheckNewLevels();

 private:
  void CreateItems();

  std::vector<LargeLevelItemUI*> levelItems;
  UIService* _uiService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  VantorService* _vantorService = nullptr;
  Container* _container = nullptr;
  LargeLevelsService* _largeLevelsService = nullptr;
  GameStateService* _gameStateService = nullptr;
  MainLevelService* _mainLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
