/*
 * Exercises AssetLoader through its public calls, in threaded and deterministic completion, from
 * starting a load to releasing it or destroying the loader. A test calls Make with a mode, starts
 * loads whose key decides how the registered functions behave, and pumps; a subscription in the
 * fixture records each completed handle and the thread it arrived on. The loader functions run on
 * another thread, so what they share with the test is atomic, guarded by a mutex or passed through
 * promises. The key "gate" holds a load at a known point, which lets a test act while that load is
 * certainly running.
 */
#include "platform/asset_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/error_log.h"

namespace pb {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::string_view kReleasedTwice = "asset handle released twice or never loaded";

// Counts the pictures alive, so a dropped load that leaks its asset shows.
struct Picture {
  // Keeps a reference to the counter, not a copy, so the counter must outlive the picture.
  Picture(std::string pictureKey, std::atomic<int>& alive) : key(std::move(pictureKey)), _alive(alive) {
    ++_alive;
  }
  // A copied picture would lower the counter when destroyed without ever having raised it.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() { --_alive; }
  std::string key;

 private:
  std::atomic<int>& _alive;
};

struct Sound {
  std::string key;
};

// A load in pieces: key "3" draws three strokes, one a piece; "fail@2" and "throw@2" go wrong at the
// second. Each piece notes the thread it ran on.
struct Drawing {
  std::string key;
  int strokes = 0;
};

// One load of a Drawing. The callback runs at the start of each piece, before the outcome is
// decided, so a failing piece is counted too.
class DrawingSteps final : public AssetSteps<Drawing> {
 public:
  DrawingSteps(std::string key, std::function<void()> onPiece)
      : _key(std::move(key)), _onPiece(std::move(onPiece)) {}
  // Returning true ends the load, whether the drawing is finished or error was filled in. Key "3"
  // gives false, false, true; "fail@2" gives false, then true with an error.
  bool Step(std::string& error) override {
    _onPiece();
    ++_strokes;
    if (_key == "fail@" + std::to_string(_strokes)) {
      error = "stroke " + std::to_string(_strokes) + ": broken";
      return true;
    }
    if (_key == "throw@" + std::to_string(_strokes))
      throw std::runtime_error("stroke " + std::to_string(_strokes) + ": truncated");
    // The search for '@' must come first: std::stoi throws on a key such as "fail@2", and the
    // short circuit keeps it from being reached.
    return _key.find('@') == std::string::npos && _strokes == std::stoi(_key);
  }
  std::shared_ptr<const Drawing> Take() override {
    return _key.find('@') == std::string::npos ? std::make_shared<Drawing>(Drawing{_key, _strokes}) : nullptr;
  }

 private:
  std::string _key;
  std::function<void()> _onPiece;
  int _strokes = 0;
};

class AssetLoaderTest : public ::testing::Test {
 protected:
  ~AssetLoaderTest() override {
    OpenGate();  // a failed assertion must not leave the worker waiting forever
    // Reset here rather than left to member destruction: the mutex, vectors and promises are
    // declared after the loader, so they would be destroyed first while the loader functions could
    // still be using them.
    loader.reset();
  }

  // The picture loader: most keys load; a few fail in their own way; "gate" waits until the test opens it.
  void Make(AssetLoader::Completion completion) {
    loader = std::make_unique<AssetLoader>(completion);
    loader->RegisterType<Picture>(
        [this](const std::string& key, std::string& error) -> std::shared_ptr<const Picture> {
          {
            // The test's thread may read this list while a load is running.
            std::lock_guard lock(_mutex);
            _loaderThreads.push_back(std::this_thread::get_id());
          }
          if (key == "gate") {
            // A promise can be set only once, so a test may load "gate" through this function only
            // once; a second load would throw here.
            _entered.set_value();
            _opened.wait();
          }
          if (key == "broken") {
            error = "level file broken.json: paths[2]: not a number";
            return nullptr;
          }
          if (key == "throws") throw std::runtime_error("truncated file");
          // Null with no error text: the loader has to supply a reason of its own, which the
          // failure test checks.
          if (key == "silent") return nullptr;
          // Never lowered, unlike picturesAlive, so a test can tell a picture that was made and
          // dropped from one that was never made.
          ++picturesMade;
          return std::make_shared<Picture>(key, picturesAlive);
        });
    loader->RegisterType<Sound>(
        [](const std::string& key, std::string&) { return std::make_shared<Sound>(Sound{key}); });
    loader->RegisterSteppedType<Drawing>(
        [this](const std::string& key) -> std::unique_ptr<AssetSteps<Drawing>> {
          if (key == "none") return nullptr;
          // Runs on whichever thread executes the piece, so the number of entries is also the
          // number of pieces run.
          return std::make_unique<DrawingSteps>(key, [this] {
            std::lock_guard lock(_mutex);
            _pieceThreads.push_back(std::this_thread::get_id());
          });
        });
    // One callback fills both lists, so entries at the same index belong to the same completion.
    _subscription = loader->OnCompleted().Subscribe([this](AssetHandle handle) {
      completed.push_back(handle);
      completedOnThreads.push_back(std::this_thread::get_id());
    });
  }

  // get_future may be called only once on a promise, so call this at most once in a test.
  void WaitUntilGateEntered() { _entered.get_future().wait(); }
  void OpenGate() {
    // The flag makes a second call harmless: the fixture's destructor opens the gate again after
    // tests that already did, and setting the promise twice would throw.
    if (!_gateOpen) _open.set_value();
    _gateOpen = true;
  }

  // Pumps as a frame loop would until the condition holds; bounded, and never sleeping.
  bool PumpUntil(const std::function<bool()>& condition) {
    // The condition is checked before each pump, so nothing is pumped once it holds. The bound
    // turns a load that never completes into a failed assertion instead of a hang.
    for (int attempt = 0; attempt < 10'000'000 && !condition(); ++attempt) {
      loader->PumpCompletions();
      std::this_thread::yield();
    }
    // Asked again because the last permitted pump may be the one that fulfilled it.
    return condition();
  }

  // The key of the loaded picture, or "none" while there is none.
  std::string PictureKey(AssetHandle handle) const {
    const auto picture = loader->Get<Picture>(handle);
    return picture ? picture->key : "none";
  }

  // Returns a copy made under the lock, so the caller can go through it without holding the mutex.
  std::vector<std::thread::id> LoaderThreads() {
    std::lock_guard lock(_mutex);
    return _loaderThreads;
  }
  std::vector<std::thread::id> PieceThreads() {
    std::lock_guard lock(_mutex);
    return _pieceThreads;
  }

  // Atomic because pictures are created on the loader's thread and may be freed on another one.
  std::atomic<int> picturesAlive{0};
  std::atomic<int> picturesMade{0};
  std::vector<AssetHandle> completed;
  std::vector<std::thread::id> completedOnThreads;
  ErrorLogCapture log;
  std::unique_ptr<AssetLoader> loader;

 private:
  std::mutex _mutex;
  std::vector<std::thread::id> _loaderThreads;
  std::vector<std::thread::id> _pieceThreads;
  std::promise<void> _entered;
  std::promise<void> _open;
  // Initialized from _open, so it must stay declared after it. Once the gate is open the future
  // stays ready, and later waits return at once.
  std::shared_future<void> _opened = _open.get_future().share();
  bool _gateOpen = false;
  Subscription _subscription;
};

TEST_F(AssetLoaderTest, ThreadedLoadCompletesOnlyInPumpOnTheCallingThread) {
  Make(AssetLoader::Completion::threaded);
  const AssetHandle handle = loader->LoadAsync<Picture>("gate");
  WaitUntilGateEntered();
  EXPECT_TRUE(loader->IsValid(handle));
  OpenGate();
  // The worker may or may not have finished by now; the expectation holds either way, since
  // completion needs a pump.
  EXPECT_FALSE(loader->IsDone(handle)) << "nothing completes outside PumpCompletions";
  EXPECT_TRUE(completed.empty());

  ASSERT_TRUE(PumpUntil([&] { return loader->IsDone(handle); }));

  EXPECT_THAT(completed, ElementsAre(handle));
  EXPECT_THAT(completedOnThreads, ElementsAre(std::this_thread::get_id()));
  EXPECT_THAT(LoaderThreads(), ElementsAre(::testing::Ne(std::this_thread::get_id())));
  ASSERT_TRUE(loader->Succeeded(handle));
  EXPECT_EQ(PictureKey(handle), "gate");
  EXPECT_EQ(loader->Error(handle), "");
}

// The first pump completes the three loads started before it, the failing one in its place. The
// load started from inside that pump has to wait for the second.
TEST_F(AssetLoaderTest, DeterministicLoadsCompleteInTheNextPumpInStartOrder) {
  Make(AssetLoader::Completion::deterministic);
  const AssetHandle first = loader->LoadAsync<Picture>("first");
  const AssetHandle failing = loader->LoadAsync<Picture>("broken");
  const AssetHandle sound = loader->LoadAsync<Sound>("click");
  AssetHandle startedWhileCompleting;
  // Reacts to the first handle alone; otherwise the completion of "second" would start yet another
  // load.
  auto chain = loader->OnCompleted().Subscribe([&](AssetHandle handle) {
    if (handle == first) startedWhileCompleting = loader->LoadAsync<Picture>("second");
  });
  EXPECT_FALSE(loader->IsDone(first));

  loader->PumpCompletions();

  EXPECT_THAT(completed, ElementsAre(first, failing, sound));
  EXPECT_TRUE(loader->IsDone(first) && loader->IsDone(failing) && loader->IsDone(sound));
  EXPECT_FALSE(loader->IsDone(startedWhileCompleting)) << "started during this pump: done in the next one";
  // The Sound function records no thread, so this covers the picture loads.
  for (std::thread::id thread : LoaderThreads()) EXPECT_NE(thread, std::this_thread::get_id());

  loader->PumpCompletions();

  EXPECT_THAT(completed, ElementsAre(first, failing, sound, startedWhileCompleting));
  EXPECT_EQ(PictureKey(startedWhileCompleting), "second");
}

TEST_F(AssetLoaderTest, DeterministicPumpWaitsForALoadStillRunning) {
  Make(AssetLoader::Completion::deterministic);
  // The pump below blocks this thread until the load is done, so another thread has to open the
  // gate.
  std::thread opener([this] {
    WaitUntilGateEntered();
    OpenGate();
  });
  const AssetHandle handle = loader->LoadAsync<Picture>("gate");

  loader->PumpCompletions();  // at once: the load is at best just starting

  EXPECT_THAT(completed, ElementsAre(handle));
  // Joined before the fixture's destructor reads the gate flag that this thread wrote; destroying
  // a joinable std::thread would also end the program.
  opener.join();
}

struct FailureCase {
  std::string key;
  std::string reason;
};
// GoogleTest finds this by argument lookup and shows the key when it prints a parameter.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.key; }

class AssetLoaderFailureTest : public AssetLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AssetLoaderFailureTest, IsReportedAndLoggedOnceWithKeyAndReason) {
  const FailureCase& failure = GetParam();
  Make(AssetLoader::Completion::deterministic);
  const AssetHandle handle = loader->LoadAsync<Picture>(failure.key);
  EXPECT_FALSE(log.Contains(failure.key)) << "logged when it completes, not before";

  loader->PumpCompletions();
  // The second pump shows that a failure is neither announced nor logged again.
  loader->PumpCompletions();

  EXPECT_TRUE(loader->IsValid(handle));
  EXPECT_TRUE(loader->IsDone(handle));
  EXPECT_FALSE(loader->Succeeded(handle));
  EXPECT_EQ(loader->Get<Picture>(handle), nullptr);
  EXPECT_THAT(loader->Error(handle), HasSubstr(failure.reason));
  EXPECT_THAT(completed, ElementsAre(handle));
  // Counted with its quotes, because the reason for "broken" also contains broken.json, which must
  // not count as the key.
  EXPECT_EQ(log.Count("\"" + failure.key + "\""), 1);
  EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr(failure.reason)));
  EXPECT_EQ(loader->LiveLoads(), 1u) << "a failed load is still held until released";
  loader->Release(handle);
  EXPECT_EQ(loader->LiveLoads(), 0u);
  EXPECT_FALSE(log.Contains(kReleasedTwice));
}

// The key doubles as the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AssetLoader, AssetLoaderFailureTest,
                         ::testing::Values(FailureCase{"broken",
                                                       "level file broken.json: paths[2]: not a number"},
                                           FailureCase{"throws", "truncated file"},
                                           FailureCase{"silent", "neither an asset nor a reason"}),
                         [](const auto& each) { return each.param.key; });

// A handle is a slot plus a generation. After the release the slot is used again under another
// generation, so old handles and their copies no longer match it.
TEST_F(AssetLoaderTest, ReleasedHandleIsStaleAndItsSlotComesBackWithANewGeneration) {
  Make(AssetLoader::Completion::deterministic);
  const AssetHandle old = loader->LoadAsync<Picture>("old");
  const AssetHandle copy = old;
  loader->PumpCompletions();
  loader->Release(old);

  EXPECT_FALSE(loader->IsValid(copy));
  EXPECT_FALSE(loader->IsDone(copy));
  EXPECT_EQ(loader->Get<Picture>(copy), nullptr);
  EXPECT_EQ(picturesAlive, 0) << "released loads free their asset";

  const AssetHandle reused = loader->LoadAsync<Picture>("new");
  EXPECT_EQ(reused.slot, old.slot);
  EXPECT_NE(reused.generation, old.generation);
  EXPECT_FALSE(loader->IsValid(old));
  loader->Release(copy);  // stale: must not release the new load in the same slot
  loader->PumpCompletions();

  // The one line comes from releasing the stale copy; the first release was valid and logged
  // nothing.
  EXPECT_EQ(log.Count(kReleasedTwice), 1);
  ASSERT_TRUE(loader->Succeeded(reused));
  EXPECT_EQ(PictureKey(reused), "new");
  EXPECT_EQ(loader->Get<Picture>(old), nullptr);
}

TEST_F(AssetLoaderTest, ReleasingAnInvalidHandleIsLoggedAndChangesNothing) {
  Make(AssetLoader::Completion::deterministic);
  // Stays loaded throughout, so its slot is occupied when the third case names it with a wrong
  // generation.
  const AssetHandle kept = loader->LoadAsync<Picture>("kept");
  const AssetHandle twice = loader->LoadAsync<Picture>("twice");
  loader->PumpCompletions();
  loader->Release(twice);

  struct Case {
    AssetHandle handle;
    std::string logged;
  };
  // A handle already released is still logged with its key; an empty handle, a wrong generation
  // and a slot never used give the bare message.
  const Case cases[] = {
      {twice, std::string(kReleasedTwice) + ": \"twice\""},
      {AssetHandle{}, std::string(kReleasedTwice)},
      {AssetHandle{kept.slot, kept.generation + 1}, std::string(kReleasedTwice)},
      {AssetHandle{99, 1}, std::string(kReleasedTwice)},
  };
  for (const Case& each : cases) {
    ErrorLogCapture caseLog;
    loader->Release(each.handle);
    // Compares whole lines, so a key added to a bare message or a second line would fail.
    EXPECT_THAT(caseLog.Lines(), ElementsAre(each.logged)) << "slot " << each.handle.slot;
  }
  EXPECT_TRUE(loader->Succeeded(kept));
  EXPECT_EQ(loader->LiveLoads(), 1u);
}

TEST_F(AssetLoaderTest, ReleaseBeforeCompletionDropsTheResult) {
  Make(AssetLoader::Completion::deterministic);
  const AssetHandle handle = loader->LoadAsync<Picture>("dropped");
  loader->Release(handle);
  EXPECT_EQ(loader->LiveLoads(), 0u);

  loader->PumpCompletions();

  EXPECT_TRUE(completed.empty());
  // The load did run although it had been released, so the zero below means its picture was freed,
  // not that none was made.
  EXPECT_EQ(picturesMade, 1);
  EXPECT_EQ(picturesAlive, 0);
  EXPECT_FALSE(log.Contains(kReleasedTwice));
}

// The slot is taken over while the first load is still inside its function. Its picture arrives
// later for a slot that now belongs to "next" and must be dropped by generation.
TEST_F(AssetLoaderTest, ResultOfAReleasedRunningLoadDoesNotReachTheLoadReusingItsSlot) {
  Make(AssetLoader::Completion::threaded);
  const AssetHandle running = loader->LoadAsync<Picture>("gate");
  WaitUntilGateEntered();
  loader->Release(running);
  const AssetHandle next = loader->LoadAsync<Picture>("next");
  // Without the shared slot the rest of the test would prove nothing, hence an assertion that
  // stops it.
  ASSERT_EQ(next.slot, running.slot);
  OpenGate();

  ASSERT_TRUE(PumpUntil([&] { return loader->IsDone(next); }));

  EXPECT_THAT(completed, ElementsAre(next));
  EXPECT_EQ(PictureKey(next), "next");
  EXPECT_EQ(picturesAlive, 1) << "the dropped picture is freed";
}

// Asking for the wrong type gives null, not a cast, and so does asking before completion.
TEST_F(AssetLoaderTest, GetAnswersOnlyForTheLoadedType) {
  Make(AssetLoader::Completion::deterministic);
  const AssetHandle picture = loader->LoadAsync<Picture>("picture");
  const AssetHandle sound = loader->LoadAsync<Sound>("sound");
  EXPECT_EQ(loader->Get<Picture>(picture), nullptr) << "not done yet";

  loader->PumpCompletions();

  EXPECT_EQ(loader->Get<Sound>(picture), nullptr);
  EXPECT_EQ(loader->Get<Picture>(sound), nullptr);
  EXPECT_EQ(PictureKey(picture), "picture");
  ASSERT_NE(loader->Get<Sound>(sound), nullptr);
  EXPECT_EQ(loader->Get<Sound>(sound)->key, "sound");
}

// Loads are not merged by key: each has its own handle, and releasing one leaves the other loaded.
TEST_F(AssetLoaderTest, TwoLoadsOfOneKeyAreTwoLoads) {
  Make(AssetLoader::Completion::deterministic);
  const AssetHandle a = loader->LoadAsync<Picture>("same");
  const AssetHandle b = loader->LoadAsync<Picture>("same");
  loader->PumpCompletions();
  loader->Release(a);

  EXPECT_NE(a, b);
  EXPECT_TRUE(loader->Succeeded(b));
  EXPECT_EQ(loader->LiveLoads(), 1u);
}

class SteppedAssetLoadTest : public AssetLoaderTest,
                             public ::testing::WithParamInterface<AssetLoader::Completion> {};

// Pumping until both are done suits either mode: a deterministic pump waits for the loads, a
// threaded one may find nothing ready yet.
TEST_P(SteppedAssetLoadTest, RunsEveryPieceOnTheLoaderThreadAndCompletesOnceWithTheAsset) {
  Make(GetParam());
  const AssetHandle drawing = loader->LoadAsync<Drawing>("3");
  const AssetHandle after = loader->LoadAsync<Picture>("after");

  ASSERT_TRUE(PumpUntil([&] { return loader->IsDone(drawing) && loader->IsDone(after); }));

  EXPECT_THAT(completed, ElementsAre(drawing, after)) << "a load in pieces keeps its place in the order";
  const auto done = loader->Get<Drawing>(drawing);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->strokes, 3);
  // Exactly three: Step is not called again once it has returned true.
  EXPECT_EQ(PieceThreads().size(), 3u);
  for (std::thread::id thread : PieceThreads()) EXPECT_NE(thread, std::this_thread::get_id());
  EXPECT_EQ(loader->Get<Picture>(drawing), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(AssetLoader, SteppedAssetLoadTest,
                         ::testing::Values(AssetLoader::Completion::threaded,
                                           AssetLoader::Completion::deterministic),
                         [](const auto& each) {
                           return each.param == AssetLoader::Completion::threaded ? "threaded"
                                                                                  : "deterministic";
                         });

struct SteppedFailureCase {
  std::string key;
  std::string reason;
  // Counts the failing piece as well: "fail@2" runs pieces 1 and 2, so 2.
  std::size_t piecesRun;
};
void PrintTo(const SteppedFailureCase& failure, std::ostream* out) { *out << failure.key; }

class SteppedAssetFailureTest : public AssetLoaderTest,
                                public ::testing::WithParamInterface<SteppedFailureCase> {};

TEST_P(SteppedAssetFailureTest, StopsAtTheFailingPieceAndIsReportedWithItsReason) {
  const SteppedFailureCase& failure = GetParam();
  Make(AssetLoader::Completion::deterministic);
  const AssetHandle handle = loader->LoadAsync<Drawing>(failure.key);

  loader->PumpCompletions();

  EXPECT_TRUE(loader->IsDone(handle));
  EXPECT_FALSE(loader->Succeeded(handle));
  EXPECT_THAT(loader->Error(handle), HasSubstr(failure.reason));
  EXPECT_EQ(PieceThreads().size(), failure.piecesRun) << "no piece runs after the failing one";
  // A single matcher in the list means one line in all, holding both the quoted key and the
  // reason.
  EXPECT_THAT(log.Lines(),
              ElementsAre(AllOf(HasSubstr("\"" + failure.key + "\""), HasSubstr(failure.reason))));
}

INSTANTIATE_TEST_SUITE_P(AssetLoader, SteppedAssetFailureTest,
                         ::testing::Values(SteppedFailureCase{"fail@2", "stroke 2: broken", 2},
                                           SteppedFailureCase{"throw@2", "stroke 2: truncated", 2},
                                           SteppedFailureCase{"none", "the loader gave no load for the key",
                                                              0}),
                         [](const auto& each) {
                           std::string name = each.param.key;
                           // GoogleTest does not accept '@' in a test name, so "fail@2" becomes
                           // "fail_2".
                           std::replace(name.begin(), name.end(), '@', '_');
                           return name;
                         });

// The first load is inside its function and others have been requested behind it when the loader
// goes. Nothing was pumped, so no completion may be announced, and every picture made must be
// freed by the time reset returns.
TEST_F(AssetLoaderTest, DestructionWithLoadsInFlightDropsThem) {
  Make(AssetLoader::Completion::threaded);
  loader->LoadAsync<Picture>("gate");
  for (const char* key : {"a", "b", "c"}) loader->LoadAsync<Picture>(key);
  WaitUntilGateEntered();
  OpenGate();

  loader.reset();

  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(picturesAlive, 0);
}

TEST_F(AssetLoaderTest, LoadOfAnUnregisteredTypeIsAProgrammingError) {
  // The loader may already have a thread running, and this style starts the death test in a
  // freshly executed process instead of only forking.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Make(AssetLoader::Completion::deterministic);
  AssetHandle handle;
  // In a debug build the statement runs and dies in a child process, so handle keeps its default
  // value here. With NDEBUG it runs in place and has to return an invalid handle; the next check
  // covers both.
  EXPECT_DEBUG_DEATH(handle = loader->LoadAsync<int>("number"), "no loader function");
  EXPECT_FALSE(loader->IsValid(handle));
}

}  // namespace
}  // namespace pb
