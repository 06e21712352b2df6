#pragma once
// The game's persistent data in the browser: the data folder is an IndexedDB database mounted at
// kDataFolder, read in by the page script before the game starts and written back after each change.
// Web build only (the .cpp is not built for the desktop).
#include <string>

namespace pb::web {

inline constexpr const char* kDataFolder = "/data";

// Writes the data folder back to IndexedDB soon; writes asked for while one runs are merged into one more.
void PersistDataFolder();
// Keeps a small file (the preferences) in the browser's synchronous storage as well, so that a reload or a
// closed tab right after a change cannot lose it while IndexedDB is still being written; the page puts it
// back into the data folder before the game starts.
void KeepFileAtOnce(const std::string& file, const std::string& text);
// Shows the stored progress keys of a preferences document on the page, as `window.pencilbox.state`.
void PublishProgress(const std::string& preferencesDocument);

}  // namespace pb::web
