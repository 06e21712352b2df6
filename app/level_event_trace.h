#pragma once
// Writes every level event of both level services as one JSON line, in the order they are raised:
//   {"frame":12,"service":"classic","event":"OnStartPath","path":0}
// and, once attached to the engine, every window whose show or hide transition has completed, at the end
// of the frame it completed in:
//   {"frame":80,"window":"ClassicFinalWindow","event":"Show"}
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/events.h"

namespace pb {

class BaseWindowController;
class BasePathItem;
class Engine;
class ILevelService;
struct FrameTime;

class LevelEventTrace {
 public:
  LevelEventTrace(const std::string& file, const FrameTime& time);
  bool IsOpen() const { return _out.is_open(); }
  void Attach(ILevelService& service, const std::string& serviceName);
  void AttachWindows(Engine& engine);

 private:
  void Write(const std::string& service, const char* event, const ILevelService& source,
             const BasePathItem* path);

  void WriteWindowChanges(Engine& engine);

  std::ofstream _out;
  // The last state seen of each window; a window destroyed meanwhile leaves a stale entry, never read
  // again unless a new window takes its address, which then starts from that entry's state.
  std::map<const BaseWindowController*, std::optional<bool>> _windowStates;
  const FrameTime& _time;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
