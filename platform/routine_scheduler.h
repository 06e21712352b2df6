#pragma once
// Owns every running routine and resumes the ones whose wait is over, once per frame.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/frame_time.h"
#include "platform/routine.h"

namespace pb {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : _time(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait; it belongs to `owner` (may be null).
  RoutineId Start(const Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const { return _entries.size(); }

  // Resumes every routine whose wait began in an earlier frame and is over now.
  void Tick();

 private:
  struct Entry {
    RoutineId id;
    const Component* owner = nullptr;
    Routine routine;
    detail::RoutineWait wait;
    bool running = false;
    bool stopRequested = false;
  };
  bool Ready(Entry& entry) const;
  // Resumes and then drops the entry when it has finished or was stopped meanwhile.
  void Resume(std::uint64_t id, co::coroutine_handle<> point);
  void Anchor(detail::RoutineWait& wait) const;

  const FrameTime& _time;
  std::map<std::uint64_t, std::unique_ptr<Entry>> _entries;  // in start order
  std::uint64_t _lastId = 0;
};

}  // namespace pb
