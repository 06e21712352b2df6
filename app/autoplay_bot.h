#pragma once
// Plays the classic levels as a person would, in every game mode: holds a finger down (on the hold button
// while the automatic colouring variant shows it), lifts it when a line that waits for the release is
// drawn to its end, drags the pencil over an area that is coloured by hand until the next-step button
// comes up, taps the true colour's button when the colour buttons appear (choosing the colouring variant
// first when the game asks for it; with mistakes, sometimes a wrong colour), taps the next-step button, and
// taps the next-level button (or skips a full pencil) a moment after a win once the next level is loaded,
// uses the undo tutorial's button when the tutorial comes up and skips the announcement of a new large
// picture. Every touch goes through the pointer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "app/remote_configs_service.h"
#include "levels/level_mode.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/random.h"

namespace pb {

class ClassicLevelService;
class BasePathItem;
class BaseWindowController;
class ColoringService;
class Engine;
class GameObject;
class GameStateService;
class ILevelService;
class LargeLevelsService;
class Scene;

class AutoplayBot {
 public:
  struct Settings {
    bool pressNextLevel = true;
    int framesBeforeNextLevel = 60;  // how long the player looks at the won picture
    pb::GameMode gameMode = pb::GameMode::classic;
    bool mistakes = false;  // sometimes a wrong colour, sometimes a line drawn on past its end
    std::optional<int> levelsToWin =
        std::nullopt;        // stop after this many wins, once the level-end window shows
    std::uint64_t seed = 1;  // of the mistakes
    // First visit the large mode: open the gallery, start the first unlocked picture that is not
    // completed, colour this many paths (all of them, to the win, when there are fewer) and leave through
    // the exit button; then play classic levels.
    std::optional<int> largePaths = std::nullopt;
    // With largePaths: the ID of the picture to colour instead of the first one open.
    std::optional<std::string> largePicture = std::nullopt;
  };

  AutoplayBot(Engine& engine, ClassicLevelService& classic, LargeLevelsService& large,
              ColoringService& coloring, GameStateService& state, Settings settings);

  // Before each frame: a pending tap on the colour choice, and the finger pressed again whenever the
  // game has released it.
  void BeforeFrame();
  // The last of `levelsToWin` levels is won and its level-end window has come up.
  bool Finished() const { return _finished; }

 private:
  // The window point of the button to tap now, if the colour choice shows one that takes taps.
  std::optional<Vec2> ChoiceToTap() const;
  // Taps the next-step button, or the next-level button once the look at the won picture is over, when
  // the interface shows it; true when the finger was busy with that this frame.
  bool PressLevelButton();
  // Where the finger holds: on the hold button while it is shown, else the middle of the screen.
  Vec2 HoldPoint() const;
  // Presses the finger again whenever the game has released it or it should hold elsewhere.
  void Hold();
  void Tap(Vec2 windowPoint);
  void Lift();
  // Whether the current path is an area the player colours by dragging the pencil.
  bool DraggedByHand(const BasePathItem& path) const;
  // Whether the current path is a line that is finished by lifting the finger at its end.
  bool FinishedByLifting(const BasePathItem& path) const;
  void Drag(const BasePathItem& path);
  // The middle of the window, where the finger holds when nothing else asks for it.
  Vec2 WindowMiddle() const;
  // The steps of the large-mode visit; true while the visit keeps the finger busy this frame.
  bool VisitLargeMode();
  // Taps the first open picture that is not completed; with none, the first completed one, to look at.
  void ChooseLargePicture(const Scene& scene);
  // Taps the window's first close button that takes taps; true when it did.
  bool TapFirstCloseButton(const BaseWindowController& window);
  // While an advertisement covers the screen the bot waits for it, finger up; true meanwhile.
  bool WatchingAdvertisement();
  // Gives the rating pop-up five stars and submits them; true while the pop-up is up.
  bool RateTheGame();
  // The level service the bot plays now.
  ILevelService& Played() const;

  enum class LargeVisit {
    openGallery,
    chooseItem,
    viewingCompleted,
    colouring,
    exiting,
    closingGallery,
    done
  };

  Engine& _engine;
  ClassicLevelService& _classic;
  LargeLevelsService& _large;
  ColoringService& _coloring;
  GameStateService& _state;
  Settings _settings;
  bool _fingerDown = false;
  Vec2 _fingerAt;  // where the finger is down
  bool _colourToTap = false;
  bool _wrongColour = false;  // the colour tap about to come is a mistake
  int _framesUntilNextLevel = -1;
  ColoringVariants _variant = ColoringVariants::free;
  int _overrun = 0;  // frames still to hold past a line's end (a mistake)
  // Dragging over an area: the cell the finger heads for, and the cells given up because the pencil got
  // no closer to colouring any for a while (the area's fence can keep it from a cell's middle).
  const BasePathItem* _draggedArea = nullptr;
  std::optional<std::size_t> _dragTarget;
  std::set<std::size_t> _cellsGivenUp;
  int _cellsColoured = -1;     // the area's coloured cells when last counted
  int _framesWithoutCell = 0;  // frames of dragging since a cell was last coloured
  static constexpr int kFramesBeforeGivingUpACell = 90;
  int _wins = 0;
  bool _classicStarted = false;  // a classic level has started this run
  LargeVisit _largeVisit = LargeVisit::done;
  int _largePathsColoured = 0;
  int _framesViewing = 0;  // frames a completed picture has been looked at
  static constexpr int kFramesViewingCompleted = 60;
  bool _largeWon = false;
  bool _finished = false;
  Random _random;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
