#pragma once
// Writes every level event of both level services as one JSON line, in the order they are raised:
//   {"frame":12,"service":"classic","event":"OnStartPath","path":0}
// and, once attached to a window watch, every window whose show or hide transition has completed, at the
// end of the frame it completed in:
//   {"frame":80,"window":"ClassicFinalWindow","event":"Show"}
#include <fstream>
#include <string>

#include "platform/events.h"

namespace pb {

class BasePathItem;
class ILevelService;
class WindowWatch;
struct FrameTime;

class LevelEventTrace {
 public:
  LevelEventTrace(const std::string& file, const FrameTime& time);
  bool IsOpen() const { return _out.is_open(); }
  void Attach(ILevelService& service, const std::string& serviceName);
  void AttachWindows(WindowWatch& windows);

 private:
  void Write(const std::string& service, const char* event, const ILevelService& source,
             const BasePathItem* path);

  std::ofstream _out;
  const FrameTime& _time;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
