#include "app/autoplay_bot.h"

#include <algorithm>
#include <vector>

#include "app/drag_steering.h"
#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/free_coloring_data.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "levels/large_level_data.h"
#include "levels/large_levels_service.h"
#include "pencil/hold_area_ui_controller.h"
#include "pencil/hold_button_controller.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/simulated_ad_overlay.h"
#include "ui/choose_color_button.h"
#include "ui/choose_coloring_variant_button.h"
#include "ui/exit_large_mode_button.h"
#include "ui/large_completed_image_window.h"
#include "ui/large_level_item_ui.h"
#include "ui/large_levels_gallery_button.h"
#include "ui/large_levels_gallery_window.h"
#include "ui/new_large_coloring_window.h"
#include "ui/next_level_button_controller.h"
#include "ui/next_step_button.h"
#include "ui/qiro/star_item.h"
#include "ui/qiro/stars_bar.h"
#include "ui/rate_us_button_controller.h"
#include "ui/rate_us_popup.h"
#include "ui/skip_pencil_button.h"
#include "ui/tutorial_undo_button_controller.h"

namespace pb {
namespace {

// Where the finger holds without graphics: the middle of the default 540 x 960 window.
constexpr Vec2 kHoldPoint{270, 480};

// Every component of the type on active objects of the scene, in hierarchy order.
template <class T>
std::vector<T*> FindAll(const Scene& scene) {
  std::vector<T*> found;
  for (const auto& root : scene.roots())
    for (T* component : root->GetComponentsInChildren<T>(false)) found.push_back(component);
  return found;
}

// Whether a person could tap the object now: shown in full and reacting.
bool Tappable(const GameObject& object) {
  const GroupState groups = ResolveGroups(object);
  return object.activeInHierarchy() && groups.interactable && groups.blocksRaycasts && groups.alpha >= 1;
}

// The centre of the object's rectangle in window pixels (from the top left).
std::optional<Vec2> WindowCentre(const GameObject& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
  if (canvas == nullptr) return std::nullopt;
  const Rect screen = rect->ScreenRect();
  const Vec2 centre = screen.center();
  return Vec2{centre.x, static_cast<float>(canvas->TargetSize().height) - centre.y};
}

// The centre of the first control of the type that a person could tap now.
template <class T>
std::optional<Vec2> TappableCentre(const Scene& scene) {
  for (T* control : FindAll<T>(scene))
    if (Tappable(control->gameObject())) return WindowCentre(control->gameObject());
  return std::nullopt;
}

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, ClassicLevelService& classic, LargeLevelsService& large,
                         ColoringService& coloring, GameStateService& state, Settings settings)
    : _engine(engine),
      _classic(classic),
      _large(large),
      _coloring(coloring),
      _state(state),
      _settings(settings),
      _random(settings.seed) {
  // A person sees the colour buttons first and taps one once they have come up.
  _subscriptions += classic.OnShowColorButtons.Subscribe([this] {
    _colourToTap = true;
    _wrongColour = _settings.mistakes && _random.Range(0, 3) == 0;
  });
  // The player remembers how they chose to colour; every level begins coloured by hand.
  _subscriptions += state.OnColoringVariantChanged.Subscribe([this](ColoringVariants v) { _variant = v; });
  _subscriptions += classic.OnLevelStarted.Subscribe([this] {
    _variant = ColoringVariants::free;
    _classicStarted = true;
  });
  _subscriptions += classic.OnStartPath.Subscribe([this](BasePathItem&) {
    _overrun = _settings.mistakes && _random.Range(0, 3) == 0 ? 30 : 0;
    _draggedArea = nullptr;
  });
  _subscriptions += large.OnStartPath.Subscribe([this](BasePathItem&) { _draggedArea = nullptr; });
  _subscriptions += classic.OnLevelWon.Subscribe([this] { ++_wins; });
  if (_settings.largePaths) _largeVisit = LargeVisit::openGallery;
  _subscriptions += large.OnPathCompleted.Subscribe([this](BasePathItem&) { ++_largePathsColoured; });
  _subscriptions += large.OnLevelWon.Subscribe([this] { _largeWon = true; });
  _subscriptions += large.OnLevelStarted.Subscribe([this] {
    if (_largeVisit != LargeVisit::chooseItem) return;
    _largeVisit = LargeVisit::colouring;
    _largePathsColoured = 0;
  });
  _subscriptions += _coloring.OnNewColorChosen.Subscribe([this](Color) { _colourToTap = false; });
  _subscriptions += classic.OnLevelPreloaded.Subscribe([this] {
    if (_state.LevelWonState() && _settings.pressNextLevel)
      _framesUntilNextLevel = _settings.framesBeforeNextLevel;
  });
}

std::optional<Vec2> AutoplayBot::ChoiceToTap() const {
  const Scene& scene = _engine.activeScene();
  // The colouring variant comes first when it is asked: letting the game colour when that is free,
  // else colouring by hand.
  ChooseColoringVariantButton* variant = nullptr;
  for (ChooseColoringVariantButton* button : FindAll<ChooseColoringVariantButton>(scene)) {
    if (!Tappable(button->gameObject())) continue;
    const bool freeAuto = button->ColoringVariant == ColoringVariants::autoColoring && !button->ForReward;
    if (freeAuto || (variant == nullptr && button->ColoringVariant == ColoringVariants::free))
      variant = button;
  }
  if (variant != nullptr) return WindowCentre(variant->gameObject());
  for (ChooseColorButton* button : FindAll<ChooseColorButton>(scene))
    if (button->trueColorButton != _wrongColour && Tappable(button->gameObject()))
      return WindowCentre(button->gameObject());
  return std::nullopt;
}

void AutoplayBot::Tap(Vec2 windowPoint) {
  // One finger: the hold is lifted for the tap and pressed again afterwards.
  if (_fingerDown) _engine.pointer().Push({PointerEvent::Kind::up, windowPoint});
  _engine.pointer().Push({PointerEvent::Kind::down, windowPoint});
  _engine.pointer().Push({PointerEvent::Kind::up, windowPoint});
  _fingerDown = false;
}

bool AutoplayBot::PressLevelButton() {
  const Scene& scene = _engine.activeScene();
  if (const auto nextStep = TappableCentre<NextStepButton>(scene)) {
    if (_fingerDown) {
      // A finger that is drawing cannot press the button: it comes off the glass first.
      Lift();
    } else {
      Tap(*nextStep);
    }
    return true;
  }
  if (_framesUntilNextLevel > 0) --_framesUntilNextLevel;
  if (_framesUntilNextLevel != 0) return false;
  // The final window comes up a second after the win at the earliest: wait for its button. A full pencil
  // offers taking it for an advertisement or skipping it instead: the bot skips.
  auto nextLevel = TappableCentre<NextLevelButtonController>(scene);
  if (!nextLevel) nextLevel = TappableCentre<SkipPencilButton>(scene);
  if (!nextLevel) return false;
  _framesUntilNextLevel = -1;
  if (_settings.levelsToWin && _wins >= *_settings.levelsToWin) {
    _finished = true;
    return true;
  }
  Tap(*nextLevel);
  return true;
}

Vec2 AutoplayBot::HoldPoint() const {
  return TappableCentre<HoldButtonController>(_engine.activeScene()).value_or(WindowMiddle());
}

Vec2 AutoplayBot::WindowMiddle() const {
  const Camera* camera = Camera::Main(_engine);
  if (camera == nullptr) return kHoldPoint;
  const PixelSize size = camera->TargetSize();
  return {static_cast<float>(size.width) / 2, static_cast<float>(size.height) / 2};
}

void AutoplayBot::Lift() {
  if (!_fingerDown) return;
  _engine.pointer().Push({PointerEvent::Kind::up, _fingerAt});
  _fingerDown = false;
}

bool AutoplayBot::DraggedByHand(const BasePathItem& path) const {
  if (path.IsBorder()) return false;
  switch (_settings.gameMode) {
    case GameMode::free:
    case GameMode::classicLinePlusFree:
      return true;
    case GameMode::freePlusAuto:
      return _variant == ColoringVariants::free;
    default:
      return false;
  }
}

bool AutoplayBot::FinishedByLifting(const BasePathItem& path) const {
  return path.IsBorder() &&
         (_settings.gameMode == GameMode::free || _settings.gameMode == GameMode::wrongLine ||
          _settings.gameMode == GameMode::freePlusAuto);
}

void AutoplayBot::Drag(const BasePathItem& path) {
  if (!_fingerDown) {
    Hold();
    return;
  }
  if (&path != _draggedArea) {
    _draggedArea = &path;
    _cellsGivenUp.clear();
    _cellsColoured = -1;
    _framesWithoutCell = 0;
  }
  // A player who gets no closer to a white cell for a while moves on to another one.
  if (const FreeColoringData* cells = path.FreeColoringData()) {
    if (cells->CompletedAreas() != _cellsColoured) {
      _cellsColoured = cells->CompletedAreas();
      _framesWithoutCell = 0;
    } else if (++_framesWithoutCell > kFramesBeforeGivingUpACell && _dragTarget) {
      _cellsGivenUp.insert(*_dragTarget);
      _framesWithoutCell = 0;
    }
  }
  const std::optional<DragStep> next = NextDragStep(_engine, path, _fingerAt, _cellsGivenUp);
  _dragTarget = next ? std::optional(next->target) : std::nullopt;
  if (!next) return;
  const Vec2 middle = WindowMiddle();
  if (next->point.x < 0 || next->point.y < 0 || next->point.x > 2 * middle.x ||
      next->point.y > 2 * middle.y) {
    // Out of glass: the finger comes off and goes down again in the middle.
    Lift();
    return;
  }
  _fingerAt = next->point;
  _engine.pointer().Push({PointerEvent::Kind::move, _fingerAt});
}

void AutoplayBot::Hold() {
  const auto* holdArea = _engine.activeScene().FindComponent<HoldAreaUIController>();
  if (holdArea == nullptr) return;
  const Vec2 point = HoldPoint();
  if (holdArea->IsHoldingNow() && _fingerDown && _fingerAt == point) return;
  // A release the game made on its own still needs the finger lifted before the next press.
  Lift();
  _engine.pointer().Push({PointerEvent::Kind::down, point});
  _fingerDown = true;
  _fingerAt = point;
}

ILevelService& AutoplayBot::Played() const {
  if (_largeVisit == LargeVisit::colouring) return _large;
  return _classic;
}

bool AutoplayBot::VisitLargeMode() {
  const Scene& scene = _engine.activeScene();
  switch (_largeVisit) {
    case LargeVisit::openGallery:
      // The first classic level waits, untouched, until it has started (and announced what it opens)
      // and the gallery's button shows; an announcement is skipped first rather than tapped through.
      if (!_classicStarted || std::ranges::any_of(FindAll<NewLargeColoringWindow>(scene),
                                                  [](const NewLargeColoringWindow* window) {
                                                    return window->IsShownNow() == true ||
                                                           window->InTransitionNow();
                                                  }))
        return true;
      if (const auto button = TappableCentre<LargeLevelsGalleryButton>(scene)) {
        Tap(*button);
        _largeVisit = LargeVisit::chooseItem;
      }
      return true;
    case LargeVisit::chooseItem:
      ChooseLargePicture(scene);
      return true;
    case LargeVisit::viewingCompleted:
      // A completed picture opens big over the gallery; the player looks at it a moment and closes it.
      for (LargeCompletedImageWindow* image : FindAll<LargeCompletedImageWindow>(scene)) {
        if (image->IsShownNow() != true || image->InTransitionNow()) continue;
        if (++_framesViewing < kFramesViewingCompleted) break;
        if (TapFirstCloseButton(*image)) _largeVisit = LargeVisit::closingGallery;
        break;
      }
      return true;
    case LargeVisit::colouring:
      if (!_largeWon && _largePathsColoured < *_settings.largePaths) return false;
      Lift();
      _largeVisit = LargeVisit::exiting;
      return true;
    case LargeVisit::exiting:
      // From the large mode's overlay, or from its final window after a win.
      if (const auto exit = TappableCentre<ExitLargeModeButton>(scene)) {
        Tap(*exit);
        _largeVisit = LargeVisit::closingGallery;
      }
      return true;
    case LargeVisit::closingGallery:
      // Leaving shows the gallery over the classic level again: the player closes it.
      for (LargeLevelsGalleryWindow* gallery : FindAll<LargeLevelsGalleryWindow>(scene)) {
        if (gallery->IsShownNow() != true || gallery->InTransitionNow()) continue;
        if (TapFirstCloseButton(*gallery)) _largeVisit = LargeVisit::done;
      }
      return true;
    case LargeVisit::done:
      return false;
  }
  return false;
}

void AutoplayBot::ChooseLargePicture(const Scene& scene) {
  const std::vector<LargeLevelItemUI*> items = FindAll<LargeLevelItemUI>(scene);
  const auto playable = [this](const LargeLevelItemUI* item) {
    const LargeLevelData* picture = item->LargeLevelData;
    return picture != nullptr && picture->IsLevelUnlocked() && !picture->IsLevelCompleted() &&
           (!_settings.largePicture || picture->ID == *_settings.largePicture);
  };
  const bool anyPlayable = std::ranges::any_of(items, playable);
  if (!anyPlayable && _settings.largePicture && !items.empty()) {
    // The player came for that picture only: they close the gallery and play on.
    LogError("autoplay: the large picture \"" + *_settings.largePicture +
             "\" is not in the gallery, not open or already completed");
    _largeVisit = LargeVisit::closingGallery;
    return;
  }
  for (LargeLevelItemUI* item : items) {
    // With every open picture completed, the player opens the first completed one to look at it.
    const bool wanted = anyPlayable
                            ? playable(item)
                            : item->LargeLevelData != nullptr && item->LargeLevelData->IsLevelCompleted();
    if (!wanted || !Tappable(item->gameObject())) continue;
    if (const auto centre = WindowCentre(item->gameObject())) {
      Tap(*centre);
      // A picture to colour moves the visit on when it starts (see the large service's OnLevelStarted).
      if (!anyPlayable) {
        _largeVisit = LargeVisit::viewingCompleted;
        _framesViewing = 0;
      }
    }
    return;
  }
}

bool AutoplayBot::TapFirstCloseButton(const BaseWindowController& window) {
  for (ButtonController* close : window.CloseButtons) {
    if (!Tappable(close->gameObject())) continue;
    const auto centre = WindowCentre(close->gameObject());
    if (centre) Tap(*centre);
    return centre.has_value();
  }
  return false;
}

bool AutoplayBot::WatchingAdvertisement() {
  const auto overlays = FindAll<SimulatedAdOverlay>(_engine.persistentScene());
  if (std::ranges::none_of(overlays, [](const SimulatedAdOverlay* overlay) { return overlay->IsShown(); }))
    return false;
  // A person lets the advertisement play out with the finger off the screen.
  if (_fingerDown) Lift();
  return true;
}

bool AutoplayBot::RateTheGame() {
  for (RateUsPopup* popUp : FindAll<RateUsPopup>(_engine.activeScene())) {
    // From the moment it blocks the game, the bot waits for it to come up.
    if (!popUp->canvasGroup().blocksRaycasts) continue;
    if (popUp->IsShownNow() != true || popUp->InTransitionNow()) return true;
    // Five stars first, then the rate button, which takes taps once a star is chosen.
    if (popUp->m_stars->Rating() == 0) {
      if (!popUp->m_stars->m_stars.empty())
        if (const auto star = WindowCentre(popUp->m_stars->m_stars.back()->gameObject())) Tap(*star);
    } else if (Tappable(popUp->m_rateButton->gameObject())) {
      if (const auto rate = WindowCentre(popUp->m_rateButton->gameObject())) Tap(*rate);
    }
    return true;
  }
  return false;
}

void AutoplayBot::BeforeFrame() {
  if (WatchingAdvertisement()) return;
  // The undo tutorial covers the game until its own undo button is used.
  if (const auto undo = TappableCentre<TutorialUndoButtonController>(_engine.activeScene())) {
    Tap(*undo);
    return;
  }
  // A newly opened large picture is announced over the game: the bot plays on without it.
  for (NewLargeColoringWindow* announcement : FindAll<NewLargeColoringWindow>(_engine.activeScene())) {
    if (announcement->skip == nullptr || !Tappable(announcement->skip->gameObject())) continue;
    if (const auto skip = WindowCentre(announcement->skip->gameObject())) {
      Tap(*skip);
      return;
    }
  }
  if (RateTheGame()) return;
  if (VisitLargeMode()) return;
  if (_colourToTap) {
    if (const auto point = ChoiceToTap()) {
      Tap(*point);
    } else if (_fingerDown) {
      // The player lifts the finger to look at the colours.
      Lift();
    }
    return;
  }
  if (PressLevelButton()) return;
  if (_finished) {
    Lift();
    return;
  }
  const LevelData* level = Played().LevelData();
  const BasePathItem* path = level != nullptr ? level->GetCurrentPath() : nullptr;
  if (path != nullptr && _state.LevelPlayingState() && !_state.LevelWonState()) {
    if (DraggedByHand(*path)) {
      Drag(*path);
      return;
    }
    // The player sees the line reach its end and lifts the finger (a careless one draws on a little).
    if (FinishedByLifting(*path) && path->SegmentTime() > 0.985f && _fingerDown && _overrun-- <= 0) {
      Lift();
      return;
    }
  }
  Hold();
}

}  // namespace pb
