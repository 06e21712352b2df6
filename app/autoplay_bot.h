#pragma once
// Plays the classic mode as a person would: holds a finger down, taps the true colour's button when the
// colour buttons appear (choosing the colouring variant first when the game asks for it), and moves on to
// the next level a moment after a win once the next level is loaded. Every tap goes through the pointer.
#include <optional>

#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class ClassicLevelService;
class ColoringService;
class Engine;
class GameObject;
class GameStateService;

class AutoplayBot {
 public:
  struct Settings {
    bool pressNextLevel = true;
    int framesBeforeNextLevel = 60;  // how long the player looks at the won picture
  };

  AutoplayBot(Engine& engine, ClassicLevelService& classic, ColoringService& coloring,
              GameStateService& state, Settings settings);

  // Before each frame: a pending tap on the colour choice, and the finger pressed again whenever the
  // game has released it.
  void BeforeFrame();

 private:
  // The window point of the button to tap now, if the colour choice shows one that takes taps.
  std::optional<Vec2> ChoiceToTap() const;
  void Tap(Vec2 windowPoint);

  Engine& _engine;
  ClassicLevelService& _classic;
  ColoringService& _coloring;
  GameStateService& _state;
  Settings _settings;
  bool _fingerDown = false;
  bool _colourToTap = false;
  int _framesUntilNextLevel = -1;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
