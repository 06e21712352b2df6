#include "platform/crash_report.h"

#include <gtest/gtest.h>

#include <csignal>

namespace pb {
namespace {

void CrashWith(int signal) {
  if (!InstallCrashReport()) std::_Exit(3);
  std::raise(signal);
}

TEST(CrashReportDeathTest, AFatalSignalNamesItselfAndPrintsTheCallStackThenEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (!InstallCrashReport()) GTEST_SKIP() << "this build keeps the sanitizer's own crash report";
  EXPECT_EXIT(CrashWith(SIGSEGV), testing::KilledBySignal(SIGSEGV),
              "pencilbox: fatal signal 11 \\(SEGV\\) on thread \"[^\"]+\"; call stack:\n.*\\[0x[0-9a-f]+\\]");
  EXPECT_EXIT(CrashWith(SIGFPE), testing::KilledBySignal(SIGFPE), "fatal signal 8 \\(FPE\\)");
}

}  // namespace
}  // namespace pb
