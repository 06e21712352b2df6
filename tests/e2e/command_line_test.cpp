// The program's command line: refused flags end the program at once with exit code 2 and a clear line;
// --help lists every flag.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

// Splits text at newlines. A final newline adds no empty line, and empty text gives no lines at
// all, which the check for a missing error message relies on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct BadCommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> mentions;  // what the error line must name: the flag, and the value at fault
};
void PrintTo(const BadCommandLineCase& c, std::ostream* out) { *out << c.name; }

// Starts the program with one bad argument per case and reads its exit code, both output streams
// and the data folder.
class E2eBadCommandLine : public GameFixtureWithParam<BadCommandLineCase> {};

TEST_P(E2eBadCommandLine, ExitsWithCodeTwoAndOneLineNamingTheFlag) {
  const BadCommandLineCase& c = GetParam();
  // A sound command line in front, so that wrongly accepting the bad flag shows as a short clean run.
  std::vector<std::string> arguments{"--headless", "--data-dir", DataDir().string(), "--frames", "1"};
  // The bad flag goes last, which FramesWithoutValue needs: nothing may follow its --frames that
  // could be taken as the value. The cases with --frames also repeat a flag already given a good
  // value, so the later one must still be checked.
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());

  const ProgramRun run = Run(arguments);
  ASSERT_TRUE(ExitedWith(run, 2));
  const std::vector<std::string> errorLines = Lines(run.err);
  ASSERT_FALSE(errorLines.empty());
  EXPECT_TRUE(errorLines.front().starts_with("pencilbox: ")) << run.err;
  // All the mentions must stand together in a single line. Help text printed after the error would
  // fail this if another line named the same flag.
  EXPECT_EQ(CountLinesWith(errorLines, c.mentions), 1) << run.err;
  EXPECT_EQ(run.out, "");
  // The folder serves as evidence that the game started, so neither the fixture nor this test may
  // create it before the run.
  EXPECT_FALSE(std::filesystem::exists(DataDir())) << "the game must not start";
}

// The cases cover an unknown flag, a missing value, values that are not numbers, and a value that
// is well formed but refused, such as 10x10. For an unknown key, the line must name the key and
// not the value.
INSTANTIATE_TEST_SUITE_P(
    Cases, E2eBadCommandLine,
    testing::Values(BadCommandLineCase{"UnknownFlag", {"--fullscreen"}, {"--fullscreen"}},
                    BadCommandLineCase{"FramesNotANumber", {"--frames", "x"}, {"--frames", "'x'"}},
                    BadCommandLineCase{"FramesWithoutValue", {"--frames"}, {"--frames"}},
                    BadCommandLineCase{"SizeTooSmall", {"--size", "10x10"}, {"--size", "10x10"}},
                    BadCommandLineCase{"SetUnknownKey", {"--set", "nosuchkey=1"}, {"--set", "nosuchkey"}},
                    BadCommandLineCase{
                        "SetModeNotANumber", {"--set", "gameplay_gameMode=abc"}, {"--set", "abc"}}),
    CaseName<BadCommandLineCase>);

// Every flag the game documents; --help must list each at the start of its line.
const std::vector<std::string> kEveryFlag = {"--headless",
                                             "--data-dir",
                                             "--content-dir",
                                             "--remote-config",
                                             "--set",
                                             "--frames",
                                             "--seed",
                                             "--size",
                                             "--autoplay",
                                             "--input",
                                             "--trace",
                                             "--screenshot",
                                             "--card-image",
                                             "--ui-dump",
                                             "--real-time",
                                             "--lang",
                                             "--debug",
                                             "--help",
                                             "-h"};

// Tells whether a line of the help documents the flag, either as its first word or as the short
// form after a comma. A flag merely mentioned in another flag's description does not count, unless
// it follows a comma and a space there.
bool ListsFlag(const std::vector<std::string>& helpLines, const std::string& flag) {
  return std::ranges::any_of(helpLines, [&](const std::string& line) {
    const std::size_t start = line.find_first_not_of(' ');
    // The npos test has to come first, since compare throws when its start lies past the end of
    // the line. A line shorter than the flag simply compares unequal.
    if (start == std::string::npos || line.compare(start, flag.size(), flag) != 0) {
      // The short form follows its long form: "--help, -h".
      return line.find(", " + flag + " ") != std::string::npos || line.ends_with(", " + flag);
    }
    // The flag must end here, so that a longer flag beginning with the same letters is no match.
    // For "  --seed N" start is 2 and after is 8, where the space stands. The length is compared
    // first to keep the index in range.
    const std::size_t after = start + flag.size();
    return after == line.size() || line[after] == ' ' || line[after] == ',';
  });
}

struct HelpCase {
  const char* name;
  std::vector<std::string> arguments;
};
void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }

class E2eHelp : public GameFixtureWithParam<HelpCase> {};

TEST_P(E2eHelp, PrintsEveryFlagAndExitsCleanly) {
  // Only the case's own arguments are passed, without --data-dir, so the check at the end looks at
  // the xdg-data folder instead of DataDir().
  const ProgramRun run = Run(GetParam().arguments);
  ASSERT_TRUE(ExitedWith(run, 0));
  const std::vector<std::string> helpLines = Lines(run.out);
  // EXPECT keeps the loop going, so one run reports every flag the help leaves out.
  for (const std::string& flag : kEveryFlag)
    EXPECT_TRUE(ListsFlag(helpLines, flag)) << flag << "\n" << run.out;
  // Help that was asked for belongs on standard output alone, the reverse of a refused command
  // line.
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "xdg-data")) << "the game must not start";
}

// The last two cases fix the order of parsing: --help still works after other flags, and once it
// is met the rest is ignored. The --fullscreen behind it would otherwise end the program with code
// 2, as in UnknownFlag.
INSTANTIATE_TEST_SUITE_P(Cases, E2eHelp,
                         testing::Values(HelpCase{"Long", {"--help"}}, HelpCase{"Short", {"-h"}},
                                         HelpCase{"AfterOtherFlags",
                                                  {"--headless", "--frames", "1", "--help"}},
                                         HelpCase{"StopsParsingAtHelp", {"--help", "--fullscreen"}}),
                         CaseName<HelpCase>);

}  // namespace
}  // namespace pb::e2e
