// A writer process is killed at random instants while it saves progress; the file it leaves must always
// load cleanly and hold exactly the state after one of its sets, never losing a set that had returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>

#include "platform/error_log.h"
#include "platform/preferences_store.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 60;

// Large enough that a kill often lands in the middle of writing the file, and full of awkward bytes.
std::string SequenceText(int round) {
  return "round " + std::to_string(round) + " \"quoted\" \\ \n\t\u270F " +
         std::string(6000, static_cast<char>('a' + round % 26));
}

// The writer's sets cycle through three keys; set number `step` (from 1) is:
void ApplyStep(PreferencesStore& store, int step) {
  const int round = (step - 1) / 3 + 1;
  switch ((step - 1) % 3) {
    case 0:
      store.SetInt("Level", round);
      break;
    case 1:
      store.SetInt("LevelShow", round + 1);
      break;
    default:
      store.SetString("SavedSequence", SequenceText(round));
      break;
  }
}

// Whether the store holds exactly what the first `steps` sets leave behind.
bool HoldsStateAfter(const PreferencesStore& store, int steps) {
  const int levels = (steps + 2) / 3;  // sets of "Level" so far
  const int shows = (steps + 1) / 3;   // sets of "LevelShow"
  const int sequences = steps / 3;     // sets of "SavedSequence"
  const auto holds = [&store](const char* key, int sets, auto expected) {
    return sets == 0 ? !store.HasKey(key) : store.HasKey(key) && expected();
  };
  return holds("Level", levels, [&] { return store.GetInt("Level") == levels; }) &&
         holds("LevelShow", shows, [&] { return store.GetInt("LevelShow") == shows + 1; }) &&
         holds("SavedSequence", sequences,
               [&] { return store.GetString("SavedSequence") == SequenceText(sequences); });
}

// The number of sets whose state the store holds, or nothing when it holds no state the writer made.
std::optional<int> StepsHeld(const PreferencesStore& store) {
  const int level = store.GetInt("Level");
  for (int steps = 3 * level - 2; steps <= 3 * level; ++steps) {
    if (steps >= 0 && HoldsStateAfter(store, steps)) return steps;
  }
  return std::nullopt;
}

// Where the writer is killed: after `setsBeforeAlarm` sets it arms a one-shot timer, and the timer's
// signal, left unhandled, ends it abruptly `alarmMicroseconds` later, somewhere inside a following set.
struct KillPoint {
  int setsBeforeAlarm = 1;
  int alarmMicroseconds = 1;  // at least 1: a zero timer is never armed
};

// Arms the writer's one-shot kill timer; a writer that cannot arm it leaves with code 2.
void ArmAlarm(int microseconds) {
  ::signal(SIGALRM, SIG_DFL);
  itimerval timer{};
  timer.it_value.tv_usec = microseconds;
  if (::setitimer(ITIMER_REAL, &timer, nullptr) != 0) ::_exit(2);
}

// A child process that opens the store and goes on from `doneSteps`, reporting each set once it returned.
class WriterProcess {
 public:
  WriterProcess(const fs::path& file, int doneSteps, KillPoint killPoint) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::close(ends[0]);
      PreferencesStore store(file);
      for (int step = doneSteps + 1;; ++step) {
        ApplyStep(store, step);
        if (::write(ends[1], &step, sizeof step) != static_cast<ssize_t>(sizeof step)) ::_exit(1);
        if (step == doneSteps + killPoint.setsBeforeAlarm) ArmAlarm(killPoint.alarmMicroseconds);
      }
    }
    ::close(ends[1]);
    _reports = ends[0];
  }
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;
  ~WriterProcess() {
    if (_pid > 0) {
      ::kill(_pid, SIGKILL);
      Reap();
    }
    if (_reports >= 0) ::close(_reports);
  }

  bool Started() const { return _pid > 0 && _reports >= 0; }

  // The next set the writer finished, or nothing once it is gone.
  std::optional<int> NextReport() {
    int step = 0;
    auto* bytes = reinterpret_cast<char*>(&step);
    std::size_t got = 0;
    while (got < sizeof step) {
      const ssize_t n = ::read(_reports, bytes + got, sizeof step - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      got += static_cast<std::size_t>(n);
    }
    return step;
  }

  // Waits for the writer to end and returns its wait status.
  int Reap() {
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _pid = -1;
    return status;
  }

 private:
  pid_t _pid = -1;
  int _reports = -1;
};

TEST(PreferencesCrashTest, AKillAtAnyInstantLeavesTheLastCompleteState) {
  const testing::TempFolder folder("pb-preferences-crash");
  const fs::path file = folder / "data" / "preferences.json";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> setsBeforeAlarm(1, 6);
  std::uniform_int_distribution<int> alarmMicroseconds(1, 3000);

  int doneSteps = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int lastReported = doneSteps;
    {
      const KillPoint killPoint{setsBeforeAlarm(random), alarmMicroseconds(random)};
      WriterProcess writer(file, doneSteps, killPoint);
      ASSERT_TRUE(writer.Started());
      // The reports end when the writer is gone.
      while (const std::optional<int> report = writer.NextReport()) lastReported = *report;
      const int status = writer.Reap();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
          << "the writer failed: status " << status;
      ASSERT_GE(lastReported, doneSteps + killPoint.setsBeforeAlarm)
          << "the writer ended before its kill point";
    }

    ErrorLogCapture log;
    const PreferencesStore reopened(file);
    ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();
    const std::optional<int> held = StepsHeld(reopened);
    ASSERT_TRUE(held) << "inconsistent state: Level " << reopened.GetInt("Level") << ", LevelShow "
                      << reopened.GetInt("LevelShow");
    // Every set that returned is kept; at most the one set after the last report can have landed too.
    ASSERT_GE(*held, lastReported);
    ASSERT_LE(*held, lastReported + 1);
    doneSteps = *held;
  }
}

}  // namespace
}  // namespace pb
