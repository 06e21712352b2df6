// A data folder the game cannot write: the failure is logged and the game plays on, a level to its win
// and a large picture's path to its screenshot, without crashing and without losing the progress stored
// before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/preferences_store.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;

// What a faulty disk looks like to the game, built fresh around one run.
struct DiskFaultCase {
  const char* name = "";
  // Breaks the data folder before the run; nothing when the fault comes from `wrapper`.
  std::function<void(const fs::path& dataDir)> breakFolder{};
  // The command that runs the game inside the fault (the game's command line follows it); empty: none.
  // It is given the data folder and a file it copies the preferences to when the fault is gone with it.
  std::function<std::vector<std::string>(const fs::path& dataDir, const fs::path& keptPreferences)> wrapper{};
  // A piece of the line the game must log about it.
  const char* logged = "";
  // Whether the progress won before the run must still be there after it.
  bool keepsProgress = false;
  // Whether the fault needs a mount namespace of its own (a bind mount, a tmpfs).
  bool mounts = false;
};

void PrintTo(const DiskFaultCase& c, std::ostream* out) { *out << c.name; }

// A mount namespace of the run's own, so that its mounts vanish with it; as root, nothing more is needed,
// otherwise a user namespace maps the user to root in it.
std::vector<std::string> OwnMountNamespace() {
  if (::geteuid() == 0) return {"/usr/bin/unshare", "--mount", "--propagation", "private"};
  return {"/usr/bin/unshare", "--mount", "--propagation", "private", "--map-root-user"};
}

// Runs `mount` over the data folder, then the game, then copies the preferences out of the folder before
// its mount goes away.
std::vector<std::string> InMountedDataDir(const std::string& mount, const fs::path& dataDir,
                                          const fs::path& kept) {
  std::vector<std::string> command = OwnMountNamespace();
  command.insert(command.end(),
                 {"/bin/sh", "-c",
                  "set -e; data=\"$1\"; kept=\"$2\"; shift 2; " + mount +
                      "; set +e; \"$@\"; status=$?; cp \"$data/preferences.json\" \"$kept\"; exit $status",
                  "sh", dataDir.string(), kept.string()});
  return command;
}

class E2eDiskFaults : public GameFixtureWithParam<DiskFaultCase> {
 protected:
  // The game inside the case's fault, as RunGame would run it: headless, with this run's trace.
  GameRun RunInFault(const DiskFaultCase& c, const std::vector<std::string>& gameArguments, int frames) {
    const fs::path trace = Folder() / "faulty.trace";
    std::vector<std::string> command = c.wrapper(DataDir(), KeptPreferences());
    command.insert(command.end(), {PB_PENCILBOX_PROGRAM, "--headless", "--frames", std::to_string(frames),
                                   "--data-dir", DataDir().string(), "--trace", trace.string()});
    command.insert(command.end(), gameArguments.begin(), gameArguments.end());
    GameRun run{.process = RunProgram({
                    .program = command.front(),
                    .arguments = {command.begin() + 1, command.end()},
                    .environment = {{"SDL_VIDEODRIVER", "offscreen"},
                                    {"ALSOFT_DRIVERS", "null"},
                                    {"XDG_DATA_HOME", (Folder() / "xdg-data").string()}},
                    .outputStem = Folder() / "faulty",
                }),
                .trace = {}};
    run.trace = ReadTrace(trace);
    return run;
  }
  fs::path KeptPreferences() const { return Folder() / "kept-preferences.json"; }

  bool MountNamespacesAllowed() {
    std::vector<std::string> probe = OwnMountNamespace();
    probe.insert(probe.end(), {"/bin/sh", "-c", "mount -t tmpfs -o size=4k tmpfs /mnt"});
    const ProgramRun run = RunProgram({.program = probe.front(),
                                       .arguments = {probe.begin() + 1, probe.end()},
                                       .outputStem = Folder() / "mount-probe"});
    return run.exitCode == 0;
  }
};

TEST_P(E2eDiskFaults, AreLoggedAndTheGamePlaysOn) {
  const DiskFaultCase& c = GetParam();
  if (c.mounts && !MountNamespacesAllowed())
    GTEST_SKIP() << "this machine lets no process mount in a namespace of its own";
  std::optional<int> levelShowBefore;
  if (c.keepsProgress) {
    // Progress to lose: the first level won on a healthy disk.
    const GameRun healthy = RunGame({"--autoplay", "--autoplay-levels", "1", "--size", "90x160"}, 6000);
    ASSERT_TRUE(ExitedWith(healthy.process, 0));
    levelShowBefore = PreferencesStore(PreferencesFile()).GetInt("LevelShow", 1);
    ASSERT_EQ(*levelShowBefore, 2);
  } else {
    std::error_code error;
    fs::remove_all(DataDir(), error);
  }
  if (c.breakFolder) c.breakFolder(DataDir());

  const std::vector<std::string> play = {"--autoplay-large", "1",     "--autoplay-levels", "1",
                                         "--size",           "90x160"};
  const GameRun run = c.wrapper ? RunInFault(c, play, 6000) : RunGame(play, 6000);
  ASSERT_TRUE(ExitedWith(run.process, 0));
  EXPECT_TRUE(ContainsInOrder(run.trace, {{"large", "OnPathCompleted", 0}, {"classic", "OnLevelWon"}}))
      << "the visit and the classic win happen all the same";
  EXPECT_NE(run.process.err.find(c.logged), std::string::npos) << run.process.Describe();
  if (levelShowBefore) {
    const fs::path preferences = c.mounts ? KeptPreferences() : PreferencesFile();
    EXPECT_GE(PreferencesStore(preferences).GetInt("LevelShow", 1), *levelShowBefore)
        << "the failed writes lost the progress won before: " << ReadText(preferences).value_or("(none)");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, E2eDiskFaults,
    testing::Values(
        DiskFaultCase{.name = "DataFolderIsAFile",
                      .breakFolder = [](const fs::path& data) { WriteText(data, "not a folder"); },
                      .logged = "cannot create the folder"},
        DiskFaultCase{
            .name = "PreferencesFileIsAFolder",
            .breakFolder = [](const fs::path& data) { fs::create_directories(data / "preferences.json"); },
            .logged = "preferences.json"},
        DiskFaultCase{.name = "ScreenshotFolderIsAFile",
                      .breakFolder =
                          [](const fs::path& data) {
                            fs::create_directories(data / "data" / "LargeLevels");
                            WriteText(data / "data" / "LargeLevels" / "InProgress", "not a folder");
                          },
                      .logged = "InProgress"},
        // Root writes through any permission: the folder is made read-only by a read-only bind mount.
        DiskFaultCase{.name = "DataFolderIsReadOnly",
                      .wrapper =
                          [](const fs::path& data, const fs::path& kept) {
                            return InMountedDataDir(
                                "mount --bind \"$data\" \"$data\"; mount -o remount,bind,ro \"$data\"", data,
                                kept);
                          },
                      .logged = "Read-only file system",
                      .keepsProgress = true,
                      .mounts = true},
        // A full disk: the folder is a tiny tmpfs, filled up before the game starts.
        DiskFaultCase{
            .name = "DataFolderIsFull",
            .wrapper =
                [](const fs::path& data, const fs::path& kept) {
                  return InMountedDataDir(
                      "cp -a \"$data\" \"$data.before\"; mount -t tmpfs -o size=64k tmpfs \"$data\"; "
                      "cp -a \"$data.before/.\" \"$data\"; "
                      "dd if=/dev/zero of=\"$data/filler\" bs=1k 2>/dev/null || true",
                      data, kept);
                },
            .logged = "No space left on device",
            .keepsProgress = true,
            .mounts = true},
        // A file-size limit that the preferences and the trace stay under and a large picture's screenshot
        // does not: the write fails instead of the signal ending the game. No privileges needed.
        DiskFaultCase{.name = "ScreenshotIsOverTheFileSizeLimit",
                      .wrapper =
                          [](const fs::path&, const fs::path&) {
                            return std::vector<std::string>{
                                "/bin/sh", "-c", "trap '' XFSZ; exec prlimit --fsize=8192 \"$@\"", "sh"};
                          },
                      .logged = "File too large",
                      .keepsProgress = true}),
    CaseName<DiskFaultCase>);

}  // namespace
}  // namespace pb::e2e
