#include "platform/crash_report.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#endif

namespace pb {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PB_SANITIZED_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PB_SANITIZED_BUILD 1
#endif

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(PB_SANITIZED_BUILD)
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void WriteText(const char* text) {
  const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
  (void)written;
}

// Only calls that are safe inside a signal handler on Linux: write, the thread's name (a system call
// for the calling thread) and backtrace_symbols_fd, which writes without allocating.
void ReportFatalSignal(int signal) {
  char number[] = {static_cast<char>('0' + signal / 10 % 10), static_cast<char>('0' + signal % 10), '\0'};
  WriteText("pencilbox: fatal signal ");
  WriteText(signal < 10 ? number + 1 : number);
  WriteText(" (");
  WriteText(sigabbrev_np(signal) != nullptr ? sigabbrev_np(signal) : "?");
  char threadName[32] = "?";
  pthread_getname_np(pthread_self(), threadName, sizeof threadName);
  WriteText(") on thread \"");
  WriteText(threadName);
  WriteText("\"; call stack:\n");
  void* frames[64];
  const int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  // The handler was installed with SA_RESETHAND: raising again ends the program with the default
  // action, a core file and the usual exit status included.
  raise(signal);
}

}  // namespace

bool InstallCrashReport() {
  // backtrace loads libgcc on its first call, which allocates: do that now, not inside a crash.
  void* warmUp[1];
  backtrace(warmUp, 1);
  struct sigaction action {};
  action.sa_handler = ReportFatalSignal;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (const int signal : kFatalSignals) sigaction(signal, &action, nullptr);
  return true;
}
#else
bool InstallCrashReport() { return false; }
#endif

}  // namespace pb
