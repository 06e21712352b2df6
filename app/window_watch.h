#pragma once
// Tells, at the end of each frame, which windows finished a show or hide transition in it: for the trace
// and for screenshots of a window. Only the windows' completed states are read; the game is not touched.
#include <map>
#include <optional>
#include <string>

#include "platform/events.h"

namespace pb {

class BaseWindowController;
class Engine;

class WindowWatch {
 public:
  explicit WindowWatch(Engine& engine);

  // The window and whether it is now shown. A window shown and hidden again within one frame is missed.
  Event<const BaseWindowController&, bool> OnTransitionEnded;

  // "ClassicFinalWindow" for a pb::ClassicFinalWindow.
  static std::string ClassName(const BaseWindowController& window);

 private:
  void Poll();

  Engine& _engine;
  // The last state seen of each window. A destroyed window's entry stays; a new window at the same
  // address starts from it, which at worst drops that window's first report.
  std::map<const BaseWindowController*, std::optional<bool>> _states;
  Subscription _frameEnd;
};

}  // namespace pb
