#pragma once
// Step-wise routines: C++20 coroutines resumed once per frame by the RoutineScheduler.
//
//   Routine Blink(Sprite& s) { for (;;) { s.Toggle(); co_await WaitSeconds{0.5f}; } }
//   component.StartRoutine(Blink(sprite));
//
// A routine may co_await another Routine; the inner one runs to its end first. A stopped routine is
// destroyed where it waits and never runs its continuation.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/coroutine.h"

namespace pb {

class Component;
class RoutineScheduler;

namespace detail {
// Where a routine (and the routines it awaits) currently waits.
struct RoutineWait {
  enum class Kind { none, nextFrame, gameTime, realTime, predicate };
  Kind kind = Kind::none;
  double until = 0;       // seconds to wait until the scheduler anchors it, then the deadline
  bool anchored = false;  // whether `until` is already a deadline
  long sinceFrame = 0;    // the frame in which the routine began this wait
  std::function<bool()> predicate;
  co::coroutine_handle<> resumePoint;
};
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RoutineWait* wait = nullptr;  // shared by a routine and every routine it awaits
    co::coroutine_handle<> continuation;  // the routine awaiting this one, if any
#if !PB_ROUTINE_SYMMETRIC_TRANSFER
    bool starting = false;               // the awaiting routine is inside co_await, running this one
    bool finishedWhileStarting = false;  // ... and this one finished before it waited for anything
#endif

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
#if PB_ROUTINE_SYMMETRIC_TRANSFER
      co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> self) noexcept {
        auto next = self.promise().continuation;
        return next ? next : co::noop_coroutine();
      }
#else
      void await_suspend(co::coroutine_handle<promise_type> self) noexcept {
        promise_type& promise = self.promise();
        if (promise.starting) {
          promise.finishedWhileStarting = true;  // the awaiting routine goes on by itself
          return;
        }
        // The awaiting routine destroys this frame as it goes on: nothing of it is touched afterwards.
        if (co::coroutine_handle<> next = promise.continuation) next.resume();
        // Keeps that resume from being made a tail call, which the web toolchain cannot emit.
        std::atomic_signal_fence(std::memory_order_seq_cst);
      }
#endif
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.done(); }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return Done(); }
#if PB_ROUTINE_SYMMETRIC_TRANSFER
  template <class Promise>
  co::coroutine_handle<> await_suspend(co::coroutine_handle<Promise> awaiting) noexcept {
    _handle.promise().continuation = awaiting;
    _handle.promise().wait = awaiting.promise().wait;
    return _handle;
  }
#else
  // Runs the awaited routine here; one that finishes at once lets the awaiting routine go on without
  // suspending, so that a loop of such awaits never deepens the stack.
  template <class Promise>
  bool await_suspend(co::coroutine_handle<Promise> awaiting) noexcept {
    promise_type& promise = _handle.promise();
    promise.continuation = awaiting;
    promise.wait = awaiting.promise().wait;
    promise.starting = true;
    _handle.resume();
    promise.starting = false;
    return !promise.finishedWhileStarting;
  }
#endif
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = nullptr;
  }
  Handle _handle;
};

namespace detail {
template <RoutineWait::Kind K>
struct TimedWait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<Routine::promise_type> self) noexcept {
    auto& wait = *self.promise().wait;
    wait.kind = K;
    wait.until = seconds;
    wait.anchored = false;
    wait.resumePoint = self;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<Routine::promise_type> self) noexcept {
    auto& wait = *self.promise().wait;
    wait.kind = detail::RoutineWait::Kind::nextFrame;
    wait.resumePoint = self;
  }
  void await_resume() const noexcept {}
};

// Resumes in the first frame whose game time has passed the given seconds (scaled time).
using WaitSeconds = detail::TimedWait<detail::RoutineWait::Kind::gameTime>;
// The same in unscaled real time.
using WaitRealSeconds = detail::TimedWait<detail::RoutineWait::Kind::realTime>;

// Resumes in the first later frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<Routine::promise_type> self) noexcept {
    auto& wait = *self.promise().wait;
    wait.kind = detail::RoutineWait::Kind::predicate;
    wait.predicate = std::move(condition);
    wait.resumePoint = self;
  }
  void await_resume() const noexcept {}
};

// Identifies one started routine; stale ids are harmless.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace pb
