#pragma once
// A fatal signal (a crash) prints which signal and the crashing thread's call stack on standard error
// before the program dies as it would have, so a crash seen only on another machine (a CI runner, a
// player's desktop) still says where it happened. Builds with a sanitizer keep the sanitizer's own,
// richer report.

namespace pb {

// False where there is nothing to install (the browser, sanitizer builds).
bool InstallCrashReport();

}  // namespace pb
