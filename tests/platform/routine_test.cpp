/*
 * Checks when coroutines run under a scheduler: at once up to their first wait, and from then on
 * inside a tick. Each test starts small coroutines that append words to a shared log, moves a
 * fixed clock frame by frame, and compares the log with the expected order. The clock has to move
 * before the tick, because timed waits are measured against it. Stopping, by id or by owner, and
 * starting from within a running coroutine are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routine_scheduler.h"

namespace pb {
namespace {

// Drives a scheduler with a fixed 1/60 s clock, like a headless run.
class RoutineTest : public ::testing::Test {
 protected:
  void Frame() {
    time.Advance(FrameTime::kFrameStep);
    scheduler.Tick();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  FrameTime time;
  // Declared after the clock it is built on, so the clock exists first and outlives it.
  RoutineScheduler scheduler{time};
  std::vector<std::string> log;
};

// The log is held by reference across waits, so it must outlive the routine. With frames at 0 the
// routine would log "end" during Start and never wait.
Routine CountFrames(std::vector<std::string>& log, int frames) {
  for (int i = 0; i < frames; ++i) {
    log.push_back("step" + std::to_string(i));
    co_await NextFrame{};
  }
  log.push_back("end");
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  scheduler.Start(nullptr, CountFrames(log, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"step0"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"step0", "step1"}));
  Frame();
  EXPECT_EQ(log.back(), "end");
  EXPECT_EQ(scheduler.Count(), 0u);
}

// One waiting kind per routine: clang 14 crashes at -O3 on a coroutine that awaits either of two.
template <class Wait>
Routine WaitThenLog(std::vector<std::string>& log, float seconds) {
  co_await Wait{seconds};
  log.push_back("done");
}

TEST_F(RoutineTest, WaitSecondsFollowsScaledTimeAndRealSecondsDoNot) {
  time.timeScale = 0.5f;
  scheduler.Start(nullptr, WaitThenLog<WaitSeconds>(log, 0.5f));
  scheduler.Start(nullptr, WaitThenLog<WaitRealSeconds>(log, 0.5f));
  Frames(30);  // 0.5 s real, 0.25 s game time
  // Only the real-time wait is over. The scaled one needs 0.5 s of game time, which at half speed
  // takes all 60 frames.
  EXPECT_EQ(log.size(), 1u);
  Frames(30);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, WaitSecondsResumesInTheFirstFrameAtOrPastTheDeadline) {
  scheduler.Start(nullptr, WaitThenLog<WaitSeconds>(log, 1.0f));
  // 59 frames are about 0.983 s, just short of the deadline; the 60th reaches it.
  Frames(59);
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

Routine WaitForFlag(std::vector<std::string>& out, bool& flag) {
  co_await WaitUntil{[&flag] { return flag; }};
  out.push_back("through");
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
  // The condition already holds, yet the routine waits a frame: WaitUntil never continues within
  // Start.
  bool open = true;
  scheduler.Start(nullptr, WaitForFlag(log, open));
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(log.size(), 1u);
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await NextFrame{};
  log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  co_await Inner(log);
  log.push_back("outer end");
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheAwaitingOneGoesOn) {
  scheduler.Start(nullptr, Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  // One frame finishes both: the outer routine goes on in the same tick in which the inner one
  // ends.
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StoppedRoutineNeverContinuesEvenInsideAnAwaitedOne) {
  auto id = scheduler.Start(nullptr, Outer(log));
  scheduler.Stop(id);
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  // The stop arrives while the inner routine is the one waiting, and the outer's id ends both.
  EXPECT_FALSE(scheduler.IsRunning(id));
}

TEST_F(RoutineTest, StopAllStopsOnlyTheOwnersRoutines) {
  // The two integers merely provide distinct addresses to serve as owners.
  int ownerA = 0, ownerB = 0;
  auto* a = reinterpret_cast<const Component*>(&ownerA);
  auto* b = reinterpret_cast<const Component*>(&ownerB);
  scheduler.Start(a, CountFrames(log, 5));
  scheduler.Start(b, CountFrames(log, 5));
  scheduler.Start(a, CountFrames(log, 5));
  scheduler.StopAll(a);
  EXPECT_EQ(scheduler.Count(), 1u);
}

Routine StopSelf(RoutineScheduler& s, RoutineId& id, std::vector<std::string>& out) {
  // The id is taken by reference and is assigned only when Start returns. This wait lets that
  // happen before Stop uses it.
  co_await NextFrame{};
  s.Stop(id);
  out.push_back("after stop");
  co_await NextFrame{};
  out.push_back("never");
}

TEST_F(RoutineTest, RoutineMayStopItselfAndEndsAtItsNextWait) {
  RoutineId self;
  self = scheduler.Start(nullptr, StopSelf(scheduler, self, log));
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

Routine StartAnother(RoutineScheduler& s, std::vector<std::string>& out) {
  co_await NextFrame{};
  s.Start(nullptr, CountFrames(out, 1));
}

TEST_F(RoutineTest, RoutineStartedByAnotherDuringATickFirstResumesNextFrame) {
  scheduler.Start(nullptr, StartAnother(scheduler, log));
  Frame();
  // "step0" comes from Start itself, within the tick. The missing "end" shows that the same tick
  // did not also resume the new routine.
  EXPECT_EQ(log, (std::vector<std::string>{"step0"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"step0", "end"}));
}

}  // namespace
}  // namespace pb
