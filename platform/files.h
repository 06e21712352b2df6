#pragma once
// The persistent-data folder and the few file operations the game needs: folder creation, whole-file read
// and a durable, atomic whole-file write. Failures are reported in the error log, never thrown.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pb::files {

// $XDG_DATA_HOME/pencilbox, else $HOME/.local/share/pencilbox, else ./pencilbox-data.
// A relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
std::filesystem::path DefaultDataFolder();

// Creates the folder and missing parents; true when it exists afterwards. Logs the reason on failure.
// An empty path names the current folder.
bool EnsureFolder(const std::filesystem::path& folder);

// Whole file, or nullopt when it is missing or unreadable (a missing file, or one under a path that is not
// a folder, is not logged; a read error is).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Durable replace: write a temporary file beside it, fsync, rename over the target, fsync the folder.
// Readers see either the old or the new whole content, also after a crash at any instant. Logs on failure.
// The temporary file is "<name>.tmp": one writer per file at a time.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pb::files
