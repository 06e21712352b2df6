#include "platform/error_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace pb {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ErrorLogCaptureTest, NestedCapturesSeeExactlyTheLinesOfTheirLifetime) {
  LogError("before any capture");
  ErrorLogCapture outer;
  LogError("first");
  {
    ErrorLogCapture inner;
    LogError("second");
    EXPECT_EQ(inner.Lines(), std::vector<std::string>{"second"});
  }
  LogError("third");
  EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST(ErrorLogCaptureTest, ContainsAndCountMatchFragmentsOfLines) {
  ErrorLogCapture capture;
  LogError("CAN NOT PARSE x");
  LogError("CAN NOT PARSE 12y");
  LogError("this id not in a range: 7");

  EXPECT_EQ(capture.Count("CAN NOT PARSE "), 2);
  EXPECT_EQ(capture.Count("12y"), 1);
  EXPECT_TRUE(capture.Contains("not in a range: 7"));
  EXPECT_FALSE(capture.Contains("INDEX IS NOT IN A RANGE"));
  EXPECT_EQ(capture.Count("INDEX IS NOT IN A RANGE"), 0);
}

TEST(ErrorLogTest, WritesOnePrefixedLineToStandardErrorEvenForMultiLineMessages) {
  ErrorLogCapture capture;
  ::testing::internal::CaptureStderr();
  LogError("broken file\nsecond part\r\nthird");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] broken file second part  third\n");
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"broken file second part  third"});
}

class ErrorLogFileTest : public ::testing::Test {
 protected:
  void TearDown() override { SetErrorLogFile({}); }  // closed before the folder goes
  testing::TempFolder _folder{"pb-error-log"};
};

TEST_F(ErrorLogFileTest, AppendsEachLineAtOnceAndCreatesTheFolder) {
  const std::filesystem::path file = _folder / "logs" / "today" / "error.log";
  SetErrorLogFile(file);
  LogError("first");
  EXPECT_EQ(ReadText(file), "[error] first\n");  // readable while the log is still open
  LogError("second");
  EXPECT_EQ(ReadText(file), "[error] first\n[error] second\n");
}

TEST_F(ErrorLogFileTest, KeepsEarlierContentAndStopsWritingOnceClosed) {
  const std::filesystem::path file = _folder / "error.log";
  std::ofstream(file) << "[error] from the last run\n";
  SetErrorLogFile(file);
  LogError("this run");
  SetErrorLogFile({});
  LogError("after closing");
  EXPECT_EQ(ReadText(file), "[error] from the last run\n[error] this run\n");
}

TEST_F(ErrorLogFileTest, ReportsAFileThatCannotBeOpened) {
  const std::filesystem::path blocker = _folder / "not-a-folder";
  std::ofstream(blocker) << "x";
  ErrorLogCapture capture;
  SetErrorLogFile(blocker / "error.log");
  EXPECT_EQ(capture.Count("cannot open the error log file"), 1);
  EXPECT_TRUE(capture.Contains((blocker / "error.log").string()));
}

// Worker threads log while another thread keeps starting and ending captures: no line is lost, doubled or
// torn, in the capture, on standard error or in the file.
TEST_F(ErrorLogFileTest, LinesFromManyThreadsStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kLinesPerThread = 250;
  const std::filesystem::path file = _folder / "error.log";
  SetErrorLogFile(file);
  std::set<std::string> expected;
  for (int thread = 0; thread < kThreads; ++thread) {
    for (int line = 0; line < kLinesPerThread; ++line) {
      expected.insert("thread " + std::to_string(thread) + " line " + std::to_string(line));
    }
  }

  ErrorLogCapture capture;
  ::testing::internal::CaptureStderr();
  {
    std::vector<std::jthread> workers;
    for (int thread = 0; thread < kThreads; ++thread) {
      workers.emplace_back([thread] {
        for (int line = 0; line < kLinesPerThread; ++line) {
          LogError("thread " + std::to_string(thread) + " line " + std::to_string(line));
        }
      });
    }
    workers.emplace_back([] {
      for (int i = 0; i < 200; ++i) ErrorLogCapture passing;
    });
  }
  const std::string standardError = ::testing::internal::GetCapturedStderr();

  const std::vector<std::string> captured = capture.Lines();
  EXPECT_EQ(captured.size(), expected.size());
  EXPECT_EQ(std::set<std::string>(captured.begin(), captured.end()), expected);
  std::set<std::string> prefixed;
  for (const std::string& line : expected) prefixed.insert("[error] " + line);
  for (const std::string& text : {standardError, ReadText(file)}) {
    const std::vector<std::string> lines = SplitLines(text);
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), prefixed);
  }
}

}  // namespace
}  // namespace pb
