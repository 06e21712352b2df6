/*
 * Turns keys into shared assets through a job queue. Start takes a slot on the main thread and
 * queues a job, RunStep runs it piece by piece, on the worker or inside PumpCompletions, and the
 * result waits in _results until PumpCompletions passes it to Complete. Slots, the free list and
 * the type table belong to the main thread and take no lock, while jobs, results and counters are
 * shared under _mutex. A result is matched to its slot by generation, so one that arrives after
 * its load was released changes nothing.
 */
#include "platform/asset_loader.h"

#include <cassert>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/error_log.h"

#if !PB_ASSET_LOADER_THREADS
#include "platform/web/browser_page.h"
#endif

namespace pb {

AssetLoader::AssetLoader(Completion completion)
    : _completion(completion), _mainThread(std::this_thread::get_id()) {
#if PB_ASSET_LOADER_THREADS
  // Started in the body, once every member exists, because WorkerLoop uses the mutex and the queue
  // at once.
  _worker = std::thread([this] { WorkerLoop(); });
#endif
}

AssetLoader::~AssetLoader() {
#if PB_ASSET_LOADER_THREADS
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex so that the worker cannot miss it between testing its wait condition and
    // going to sleep.
    _stopping = true;
  }
  _changed.notify_all();
  _worker.join();
#endif
}

void AssetLoader::AddType(std::type_index type, LoadFunction load) {
  assert(OnMainThread() && "asset types are registered on the main thread");
  assert(load && "registering an empty loader function");
  // Jobs share ownership of the function, so the worker never reads _types. With asserts compiled
  // out, a second registration leaves the first in place.
  [[maybe_unused]] const bool added =
      _types.emplace(type, std::make_shared<const LoadFunction>(std::move(load))).second;
  assert(added && "an asset type is registered twice");
}

AssetHandle AssetLoader::Start(std::type_index type, const std::string& key) {
  assert(OnMainThread() && "loads are started on the main thread");
  const auto loadFunction = _types.find(type);
  if (loadFunction == _types.end()) {
    std::fprintf(stderr, "AssetLoader: no loader function for the type (%s) of \"%s\"\n", type.name(),
                 key.c_str());
    assert(false && "LoadAsync of an asset type that was never registered");
    return {};
  }
  std::uint32_t index;
  if (_freeSlots.empty()) {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  } else {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  }
  Slot& slot = _slots[index];
  // Makes older handles to a reused slot stale: slot 3 released at generation 1 comes back as
  // generation 2, and {3, 1} no longer matches.
  if (++slot.generation == 0) slot.generation = 1;  // generation 0 is never valid
  slot.live = true;
  slot.done = false;
  slot.type = type;
  slot.key = key;
  const AssetHandle handle{index, slot.generation};
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(Job{handle, key, loadFunction->second, nullptr});
    ++_jobsQueued;
  }
  _changed.notify_all();
  return handle;
}

const AssetLoader::Slot* AssetLoader::Live(AssetHandle handle) const {
  if (handle.slot >= _slots.size()) return nullptr;
  const Slot& slot = _slots[handle.slot];
  return slot.live && slot.generation == handle.generation ? &slot : nullptr;
}

bool AssetLoader::IsValid(AssetHandle handle) const { return Live(handle) != nullptr; }

bool AssetLoader::IsDone(AssetHandle handle) const {
  const Slot* slot = Live(handle);
  return slot && slot->done;
}

bool AssetLoader::Succeeded(AssetHandle handle) const {
  const Slot* slot = Live(handle);
  return slot && slot->done && slot->asset;
}

std::string AssetLoader::Error(AssetHandle handle) const {
  const Slot* slot = Live(handle);
  return slot ? slot->error : std::string();
}

std::shared_ptr<const void> AssetLoader::Find(AssetHandle handle, std::type_index type) const {
  const Slot* slot = Live(handle);
  // The type check is what makes the static cast in Get valid.
  return slot && slot->done && slot->type == type ? slot->asset : nullptr;
}

void AssetLoader::Release(AssetHandle handle) {
  assert(OnMainThread() && "loads are released on the main thread");
  if (!Live(handle)) {
    // The key is known while the slot still remembers this generation's load.
    const bool known = handle.slot < _slots.size() && _slots[handle.slot].generation == handle.generation;
    LogError(known ? "asset handle released twice or never loaded: \"" + _slots[handle.slot].key + "\""
                   : std::string("asset handle released twice or never loaded"));
    return;
  }
  Slot& slot = _slots[handle.slot];
  // Nothing is cancelled here: a job still queued or running is dropped later, when its handle no
  // longer finds a live slot.
  slot.live = false;
  slot.asset.reset();
  slot.error.clear();
  _freeSlots.push_back(handle.slot);
}

// A slot is either live or in the free list, so 10 slots with 3 free means 7 loads.
std::size_t AssetLoader::LiveLoads() const { return _slots.size() - _freeSlots.size(); }

void AssetLoader::PumpCompletions() {
  assert(OnMainThread() && "loads complete on the main thread");
#if !PB_ASSET_LOADER_THREADS
  // No worker: the loads started so far run here. The page may still be fetching the later content: a
  // load that fails meanwhile waits for it and runs again once it has all arrived.
  const bool contentArriving = _completion == Completion::threaded && web::LateContentArriving();
  std::deque<Job> jobs;
  {
    std::lock_guard lock(_mutex);
    jobs.swap(_jobs);
  }
  if (!contentArriving) {
    // Parked loads go ahead of newer ones, and a failure in this run is final.
    jobs.insert(jobs.begin(), std::make_move_iterator(_waitingForContent.begin()),
                std::make_move_iterator(_waitingForContent.end()));
    _waitingForContent.clear();
  }
  // A frame runs pieces of loads for a few milliseconds at most; the rest wait for the next frames, in
  // order, a load begun first.
  constexpr auto kLoadTimePerFrame = std::chrono::milliseconds(4);
  const auto started = std::chrono::steady_clock::now();
  // The time is checked between pieces, never within one: a piece begun at 3 ms that takes 10 ms
  // ends at 13 ms.
  while (!jobs.empty()) {
    if (_completion == Completion::threaded &&
        std::chrono::steady_clock::now() - started > kLoadTimePerFrame) {
      std::lock_guard lock(_mutex);
      // A begun load keeps its steps inside the job, so it resumes at its next piece.
      _jobs.insert(_jobs.begin(), std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
      break;
    }
    if (!Live(jobs.front().handle)) {
      // Released meanwhile: its remaining pieces are never run.
      jobs.pop_front();
      std::lock_guard lock(_mutex);
      // Dropped jobs count as finished too, or the deterministic wait below would never end.
      ++_jobsFinished;
      continue;
    }
    const double pieceStarted = web::PageNowMs();
    std::optional<Result> finished = RunStep(jobs.front());
    // The pieces that hold a frame noticeably are named in the page's timeline.
    constexpr double kMarkedPieceMs = 2;
    if (web::PageNowMs() - pieceStarted >= kMarkedPieceMs)
      web::MarkSpan("pencilbox load " + jobs.front().key, pieceStarted);
    if (!finished) continue;
    Result result = std::move(*finished);
    Job job = std::move(jobs.front());
    jobs.pop_front();
    // No result and no count yet, so the slot stays not done and no error is logged for this
    // attempt.
    if (!result.asset && contentArriving) {
      job.steps.reset();  // it starts again from its first piece
      _waitingForContent.push_back(std::move(job));
      continue;
    }
    std::lock_guard lock(_mutex);
    _results.push_back(std::move(result));
    ++_jobsFinished;
  }
#endif
  std::vector<Result> arrived;
  {
    std::unique_lock lock(_mutex);
    if (_completion == Completion::deterministic) {
      // With 5 jobs queued and 3 finished, the wait lasts until two more finish.
      const std::uint64_t startedBefore = _jobsQueued;
      _changed.wait(lock, [&] { return _jobsFinished >= startedBefore; });
    }
    // Taken out so that Complete runs without the mutex: an OnCompleted handler may call
    // LoadAsync, which locks it again.
    arrived.swap(_results);
  }
  for (Result& result : arrived) Complete(std::move(result));
}

void AssetLoader::Complete(Result result) {
  // A load released meanwhile is dropped here, with its asset.
  if (!Live(result.handle)) return;
  Slot& slot = _slots[result.handle.slot];
  slot.done = true;
  slot.asset = std::move(result.asset);
  slot.error = std::move(result.error);
  if (!slot.asset) LogError("cannot load asset \"" + slot.key + "\": " + slot.error);
  // Raised last, because a handler that starts a load can grow _slots and leave the slot reference
  // dangling.
  _onCompleted.Raise(result.handle);
}

std::optional<AssetLoader::Result> AssetLoader::RunStep(Job& job) {
  // Each piece begins with an empty error, so text set by an earlier piece does not carry over.
  Result result{job.handle, nullptr, {}};
  // A loader reading outside data may throw (a JSON parser does): that is a failed load.
  try {
    if (!job.steps) {
      job.steps = (*job.load)(job.key);
      if (!job.steps) throw std::runtime_error("the loader gave no load for the key");
    }
    if (!job.steps->Step(result.error)) return std::nullopt;
    result.asset = job.steps->TakeAny();
  } catch (const std::exception& exception) {
    result.asset = nullptr;
    result.error = exception.what();
  } catch (...) {
    result.asset = nullptr;
    result.error = "unknown exception";
  }
  job.steps.reset();
  // The asset alone decides success; error text that comes with one is discarded.
  if (result.asset) {
    result.error.clear();
  } else if (result.error.empty()) {
    result.error = "the loader gave neither an asset nor a reason";
  }
  return result;
}

#if PB_ASSET_LOADER_THREADS
AssetLoader::Result AssetLoader::Run(Job& job) {
  for (;;) {
    if (std::optional<Result> result = RunStep(job)) return std::move(*result);
  }
}

void AssetLoader::WorkerLoop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _changed.wait(lock, [this] { return _stopping || !_jobs.empty(); });
    // Tested before the queue is touched, so jobs still waiting at shutdown are not run.
    if (_stopping) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // Unlocked during the load, so that Start and PumpCompletions do not block on a slow one.
    lock.unlock();
    Result result = Run(job);
    lock.lock();
    _results.push_back(std::move(result));
    ++_jobsFinished;
    // Wakes a PumpCompletions waiting in deterministic mode.
    _changed.notify_all();
  }
}
#endif

}  // namespace pb
