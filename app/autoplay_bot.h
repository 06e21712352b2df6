#pragma once
// Plays the classic mode as a person would: holds a finger down, taps the true colour when the colour
// buttons appear, and moves on to the next level a moment after a win once the next level is loaded.
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class ColoringService;
class Engine;
class GameStateService;

class AutoplayBot {
 public:
  struct Settings {
    bool pressNextLevel = true;
    int framesBeforeNextLevel = 60;  // how long the player looks at the won picture
  };

  AutoplayBot(Engine& engine, ClassicLevelService& classic, ColoringService& coloring,
              GameStateService& state, Settings settings);

  // Before each frame: press the finger again whenever the game has released it.
  void BeforeFrame();

 private:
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
