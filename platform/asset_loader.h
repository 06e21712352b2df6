#pragma once
// Loads assets by key off the main thread; every load completes on the main thread, in PumpCompletions.
//
//   loader.RegisterType<LevelAsset>(LoadLevelFile);
//   AssetHandle handle = loader.LoadAsync<LevelAsset>("levels/cat.json");
//   ... a later frame: if (loader.IsDone(handle)) use(loader.Get<LevelAsset>(handle));
//   loader.Release(handle);
//
// A handle names one load. Releasing the load makes every copy of the handle stale: its slot may carry a
// newer load, told apart by the generation.
//
// A large load can come in pieces (RegisterSteppedType): reading a file, then decoding each picture it
// names. The worker runs the pieces one after another; without threads each piece is a share of a
// frame's loading time, so that no frame runs a whole large load.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/events.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define PB_ASSET_LOADER_THREADS 0
#else
#define PB_ASSET_LOADER_THREADS 1
#endif

namespace pb {

// A load in pieces, made on the worker for one key. The loader calls Step until it returns true.
class AnyAssetSteps {
 public:
  virtual ~AnyAssetSteps() = default;
  // Does the next piece; true once the load is over, when TakeAny gives the asset, or nullptr with
  // `error` filled. May throw: that is a failed load.
  virtual bool Step(std::string& error) = 0;
  virtual std::shared_ptr<const void> TakeAny() = 0;
};

template <class T>
class AssetSteps : public AnyAssetSteps {
 public:
  // The finished asset, or nullptr when the load failed.
  virtual std::shared_ptr<const T> Take() = 0;
  std::shared_ptr<const void> TakeAny() final { return Take(); }
};

// {} is never valid.
struct AssetHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  friend bool operator==(AssetHandle, AssetHandle) = default;
};

class AssetLoader {
 public:
  enum class Completion {
    // Loads complete at the first PumpCompletions after they finish on the worker.
    threaded,
    // Headless runs and tests: PumpCompletions waits for every load started before it, so a load started
    // in frame N always completes in frame N + 1.
    deterministic,
  };
  // Without threads (a web build without pthreads) loads run inside PumpCompletions, a few milliseconds'
  // worth per frame (all of them with deterministic completion); one that fails while the page is still
  // fetching content runs again once it has arrived.
  explicit AssetLoader(Completion completion = Completion::threaded);
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;
  // Stops the worker once the load it is running returns; unfinished loads are dropped.
  ~AssetLoader();

  // The loader function of one asset type: key -> asset, or nullptr with `error` filled. It runs on the
  // worker, so it must not touch the scene. Register a type before its first load.
  template <class T>
  void RegisterType(
      std::function<std::shared_ptr<const T>(const std::string& key, std::string& error)> load) {
    AddType(typeid(T), [load = std::move(load)](const std::string& key) -> std::unique_ptr<AnyAssetSteps> {
      return std::make_unique<OneStep>(
          [load, key](std::string& error) { return std::shared_ptr<const void>(load(key, error)); });
    });
  }

  // The loader of an asset type that loads in pieces: key -> its pieces, made and run on the worker (it
  // must not touch the scene either). Register a type before its first load.
  template <class T>
  void RegisterSteppedType(std::function<std::unique_ptr<AssetSteps<T>>(const std::string& key)> start) {
    AddType(typeid(T), [start = std::move(start)](const std::string& key) -> std::unique_ptr<AnyAssetSteps> {
      return start(key);
    });
  }

  template <class T>
  AssetHandle LoadAsync(const std::string& key) {
    return Start(typeid(T), key);
  }

  bool IsValid(AssetHandle handle) const;  // started and not yet released
  bool IsDone(AssetHandle handle) const;   // completed on the main thread, with success or failure
  bool Succeeded(AssetHandle handle) const;
  std::string Error(AssetHandle handle) const;  // empty unless the load failed

  // Null unless the load is done, succeeded and is of type T.
  template <class T>
  std::shared_ptr<const T> Get(AssetHandle handle) const {
    return std::static_pointer_cast<const T>(Find(handle, typeid(T)));
  }

  // Releases the load; a load still running is dropped when it arrives. Releasing an invalid or stale
  // handle is logged and does nothing else.
  void Release(AssetHandle handle);

  // Main thread, once per frame: completes the loads that have finished and raises OnCompleted for each.
  void PumpCompletions();

  std::size_t LiveLoads() const;  // loads neither released nor dropped

  Event<AssetHandle>& OnCompleted() { return _onCompleted; }

 private:
  using LoadFunction = std::function<std::unique_ptr<AnyAssetSteps>(const std::string& key)>;

  // A plain loader function as a load of one piece.
  class OneStep final : public AnyAssetSteps {
   public:
    explicit OneStep(std::function<std::shared_ptr<const void>(std::string& error)> load)
        : _load(std::move(load)) {}
    bool Step(std::string& error) override {
      _asset = _load(error);
      return true;
    }
    std::shared_ptr<const void> TakeAny() override { return std::move(_asset); }

   private:
    std::function<std::shared_ptr<const void>(std::string& error)> _load;
    std::shared_ptr<const void> _asset;
  };

  // One load as the main thread sees it.
  struct Slot {
    std::uint32_t generation = 0;
    bool live = false;
    bool done = false;
    std::type_index type = typeid(void);
    std::string key;
    std::shared_ptr<const void> asset;
    std::string error;
  };
  // Work for the worker, and what it hands back.
  struct Job {
    AssetHandle handle;
    std::string key;
    std::shared_ptr<const LoadFunction> load;
    std::unique_ptr<AnyAssetSteps> steps;  // made by the first piece; the pieces so far
  };
  struct Result {
    AssetHandle handle;
    std::shared_ptr<const void> asset;
    std::string error;
  };

  void AddType(std::type_index type, LoadFunction load);
  AssetHandle Start(std::type_index type, const std::string& key);
  const Slot* Live(AssetHandle handle) const;
  std::shared_ptr<const void> Find(AssetHandle handle, std::type_index type) const;
  void Complete(Result result);
  // Runs the job's next piece: its result once it is over, nothing while pieces remain.
  static std::optional<Result> RunStep(Job& job);
  bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }
#if PB_ASSET_LOADER_THREADS
  static Result Run(Job& job);  // every piece
  void WorkerLoop();
#endif

  const Completion _completion;
  const std::thread::id _mainThread;
  std::unordered_map<std::type_index, std::shared_ptr<const LoadFunction>> _types;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  Event<AssetHandle> _onCompleted;

  // Shared with the worker, guarded by _mutex.
  std::mutex _mutex;
  std::condition_variable _changed;  // a job was queued, a job finished, or the worker must stop
  std::deque<Job> _jobs;
  std::vector<Result> _results;
  std::uint64_t _jobsQueued = 0;
  std::uint64_t _jobsFinished = 0;
#if PB_ASSET_LOADER_THREADS
  bool _stopping = false;
  std::thread _worker;
#else
  std::vector<Job> _waitingForContent;  // failed while the page was still fetching content
#endif
};

}  // namespace pb
