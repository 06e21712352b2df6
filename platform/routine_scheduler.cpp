/*
 * Carries coroutines from frame to frame, with one entry per started routine. Start and Tick both
 * go through Resume, which runs a routine to its next suspension and then either erases the entry
 * or anchors the new wait to the clock. A routine and those it awaits write to the same wait
 * record, so it holds the innermost resume point.
 */
#include "platform/routine_scheduler.h"

#include <cassert>
#include <cstdio>
#include <exception>
#include <vector>

namespace pb {

void Routine::promise_type::unhandled_exception() noexcept {
  std::fputs("fatal: an exception escaped a routine\n", stderr);
  std::terminate();
}

RoutineScheduler::~RoutineScheduler() {
  // Destroy routines before anything they refer to.
  _entries.clear();
}

RoutineId RoutineScheduler::Start(const Component* owner, Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = RoutineId{++_lastId};
  entry->owner = owner;
  entry->routine = std::move(routine);
  // Awaiters write through this pointer, so it must be set before the first resume. The entry is
  // on the heap, so its address holds while the map changes.
  entry->routine._handle.promise().wait = &entry->wait;
  const RoutineId id = entry->id;
  auto start = co::coroutine_handle<>(entry->routine._handle);
  _entries.emplace(id.value, std::move(entry));
  Resume(id.value, start);
  // A routine that never waited is already erased here, and its id is simply not found later.
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  auto it = _entries.find(id.value);
  if (it == _entries.end()) return;
  if (it->second->running) {
    // Erasing now would destroy the coroutine frame that is still executing; Resume erases it once
    // control is back.
    it->second->stopRequested = true;
  } else {
    _entries.erase(it);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Ids are gathered first because Stop may erase from the map being walked.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : _entries)
    if (entry->owner == owner) ids.push_back(id);
  for (auto id : ids) Stop(RoutineId{id});
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  auto it = _entries.find(id.value);
  return it != _entries.end() && !it->second->stopRequested;
}

void RoutineScheduler::Tick() {
  // Resumed routines may start or stop others. Working from a snapshot leaves new ones for the
  // next tick, and the fresh lookup skips those already gone.
  std::vector<std::uint64_t> ids;
  ids.reserve(_entries.size());
  for (const auto& [id, entry] : _entries) ids.push_back(id);
  for (auto id : ids) {
    auto it = _entries.find(id);
    if (it == _entries.end() || it->second->stopRequested) continue;
    Entry& entry = *it->second;
    if (Ready(entry)) Resume(id, entry.wait.resumePoint);
  }
}

bool RoutineScheduler::Ready(Entry& entry) const {
  using Kind = detail::RoutineWait::Kind;
  auto& wait = entry.wait;
  if (_time.frameCount <= wait.sinceFrame) return false;
  switch (wait.kind) {
    case Kind::none:
    case Kind::nextFrame:
      return true;
    case Kind::gameTime:
      return _time.time >= wait.until;
    case Kind::realTime:
      return _time.realtimeSinceStartup >= wait.until;
    case Kind::predicate:
      return !wait.predicate || wait.predicate();
  }
  return true;
}

void RoutineScheduler::Anchor(detail::RoutineWait& wait) const {
  using Kind = detail::RoutineWait::Kind;
  wait.sinceFrame = _time.frameCount;
  if (wait.anchored) return;
  // A wait of 0.5 seconds that begins at game time 12 gets the deadline 12.5.
  if (wait.kind == Kind::gameTime) wait.until += _time.time;
  if (wait.kind == Kind::realTime) wait.until += _time.realtimeSinceStartup;
  wait.anchored = true;
}

void RoutineScheduler::Resume(std::uint64_t id, co::coroutine_handle<> point) {
  Entry* entry = _entries.at(id).get();
  // Cleared so that the assertion below notices a suspension that recorded no wait.
  entry->wait.kind = detail::RoutineWait::Kind::none;
  entry->wait.predicate = nullptr;
  entry->running = true;
  point.resume();
  // The entry is still ours: stopping a running routine only flags it.
  entry->running = false;
  if (entry->stopRequested || entry->routine.Done()) {
    _entries.erase(id);
    return;
  }
  assert(entry->wait.kind != detail::RoutineWait::Kind::none && "a routine suspended without a wait");
  Anchor(entry->wait);
}

}  // namespace pb
