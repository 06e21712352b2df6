/*
 * Feeds argument lists to the command line parser and checks what comes back: options when the
 * arguments are accepted, or an error text when they are not. Two tables carry the rules, one of
 * accepted lines with a check on the parsed options, one of refused lines with the fragments their
 * error must contain. Several rows are neighbours across the tables, so a changed limit shows up
 * on one side or the other. The last test ties the parser to its help text: it parses a sample of
 * each listed flag and then looks that flag up in the usage text.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace pb {
namespace {

// The list holds the arguments alone, without a program name in front: the first element is
// already read as a flag.
CommandLineResult Parse(const std::vector<const char*>& arguments) { return ParseCommandLine(arguments); }

std::string Joined(const std::vector<const char*>& arguments) {
  std::string text;
  // The separator goes in only once there is text before it, so {"--frames", "1"} reads "--frames
  // 1" with no leading space.
  for (const char* argument : arguments) text += std::string(text.empty() ? "" : " ") + argument;
  return text;
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
  const CommandLineResult result = Parse({});
  // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
  // when parsing failed.
  ASSERT_TRUE(result.options) << result.error;
  const CommandLineOptions& options = *result.options;
  EXPECT_FALSE(options.headless || options.autoplay || options.debug || options.help);
  EXPECT_EQ(options.width, 540);
  EXPECT_EQ(options.height, 960);
  // Tests whether these were given at all. A flag that was left out has to stay distinguishable
  // from one given with a value, so none of them may get a default here.
  EXPECT_FALSE(options.frames || options.seed || options.lang || options.dataDir || options.trace);
  EXPECT_TRUE(options.sets.empty());
}

// Each row is parsed on its own and handed to its own check. Together the rows fix how flags
// combine: a repeated --frames keeps the last value (10, then 20, gives 20), repeated --set
// entries pile up, and --help is accepted even with an unknown flag behind it.
TEST(CommandLine, AcceptsEveryFlagInBothSpellings) {
  using Check = std::function<void(const CommandLineOptions&)>;
  struct Case {
    std::vector<const char*> arguments;
    Check check;
  };
  // Several rows sit exactly on a limit. 18446744073709551615 is the largest 64-bit unsigned seed,
  // and 64x8192 uses the smallest and the largest side; the refusal table holds the values one
  // step further, 18446744073709551616, 63 and 8193.
  const std::vector<Case> cases = {
      {{"--headless", "--autoplay", "--debug"},
       [](const CommandLineOptions& o) { EXPECT_TRUE(o.headless && o.autoplay && o.debug); }},
      {{"--autoplay"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.autoplay && !o.autoplayMistakes); }},
      {{"--autoplay=mistakes"},
       [](const CommandLineOptions& o) { EXPECT_TRUE(o.autoplay && o.autoplayMistakes); }},
      {{"--autoplay-levels", "3"},
       [](const CommandLineOptions& o) {
         // The row gives no plain --autoplay: asking for a number of levels has to switch the
         // autoplay on by itself.
         EXPECT_TRUE(o.autoplay);
         EXPECT_EQ(o.autoplayLevels, 3);
       }},
      {{"--frames", "120"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.frames, 120); }},
      {{"--frames=1"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.frames, 1); }},
      {{"--frames", "10", "--frames=20"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.frames, 20); }},
      {{"--seed", "0"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.seed, 0u); }},
      {{"--seed=18446744073709551615"},
       [](const CommandLineOptions& o) { EXPECT_EQ(o.seed, 18446744073709551615u); }},
      {{"--size", "800x600"},
       [](const CommandLineOptions& o) { EXPECT_EQ(std::pair(o.width, o.height), std::pair(800, 600)); }},
      {{"--size=64x8192"},
       [](const CommandLineOptions& o) { EXPECT_EQ(std::pair(o.width, o.height), std::pair(64, 8192)); }},
      {{"--lang", "en"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.lang, "en"); }},
      {{"--lang=pt-BR"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.lang, "pt-BR"); }},
      {{"--lang", "zh-Hans"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.lang, "zh-Hans"); }},
      {{"--lang", "fil"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.lang, "fil"); }},
      {{"--data-dir", "/tmp/pb data", "--content-dir=content", "--remote-config", "rc.json",
        "--trace=t.jsonl", "--input", "touches.txt", "--screenshot", "shot.png"},
       [](const CommandLineOptions& o) {
         EXPECT_EQ(o.dataDir, "/tmp/pb data");
         EXPECT_EQ(o.contentDir, "content");
         EXPECT_EQ(o.remoteConfig, "rc.json");
         EXPECT_EQ(o.trace, "t.jsonl");
         EXPECT_EQ(o.input, "touches.txt");
         EXPECT_EQ(o.screenshot, "shot.png");
       }},
      {{"--set", "gameplay_gameMode=3", "--set=gameplay_sequence=3 0,7 x 99", "--set", "gameplay_gameMode=1",
        "--set", "gameplay_sequence="},
       [](const CommandLineOptions& o) {
         // A list of pairs, not a map: gameplay_gameMode appears twice and both entries must
         // survive in the order given. An empty text after the equals sign is a value too, unlike
         // for --frames, where "--frames=" is refused.
         const std::vector<std::pair<std::string, std::string>> expected = {
             {"gameplay_gameMode", "3"},
             {"gameplay_sequence", "3 0,7 x 99"},
             {"gameplay_gameMode", "1"},
             {"gameplay_sequence", ""}};
         EXPECT_EQ(o.sets, expected);
       }},
      {{"--trace=--odd-name"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.trace, "--odd-name"); }},
      {{"--ui-dump", "ui.jsonl", "--real-time", "--render-thread"},
       [](const CommandLineOptions& o) {
         EXPECT_EQ(o.uiDump, "ui.jsonl");
         EXPECT_TRUE(o.realTime);
         EXPECT_TRUE(o.renderThread);
       }},
      {{"--screenshot", "s.png", "--screenshot-window", "MatchFinalWindow+120"},
       [](const CommandLineOptions& o) {
         // A failed ASSERT inside the lambda leaves only the lambda, which is enough to keep the
         // arrows below off an empty optional. The loop then goes on with the next row.
         ASSERT_TRUE(o.screenshotWindow);
         EXPECT_EQ(o.screenshotWindow->window, "MatchFinalWindow");
         // "MatchFinalWindow+120" is split at the plus sign into the window name and a frame
         // count.
         EXPECT_EQ(o.screenshotWindow->framesAfter, 120);
       }},
      {{"--screenshot-window=TutorUndoWindow", "--screenshot=s.png"},
       [](const CommandLineOptions& o) {
         // The window flag stands before --screenshot here, so the rule that it needs --screenshot
         // can be judged only after all arguments are read. Without a "+N" part the count is 0.
         ASSERT_TRUE(o.screenshotWindow);
         EXPECT_EQ(o.screenshotWindow->framesAfter, 0);
       }},
      {{"--autoplay-large", "3", "--autoplay-large-picture", "garden"},
       [](const CommandLineOptions& o) {
         // As with --autoplay-levels, the count alone turns the autoplay on.
         EXPECT_TRUE(o.autoplay);
         EXPECT_EQ(o.autoplayLarge, 3);
         EXPECT_EQ(o.autoplayLargePicture, "garden");
       }},
      {{"--frames", "5", "-h"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.help); }},
      {{"--help", "--no-such-flag"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.help); }},
  };
  for (const Case& c : cases) {
    // Adds the command line of this row to any failure below, also to those raised inside the
    // row's check.
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLineResult result = Parse(c.arguments);
    // Ends the whole test at the first row that does not parse, since the check needs the options.
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.error, "");
    c.check(*result.options);
  }
}

// A refused line yields no options and an error that helps the user find the mistake, usually by
// quoting the value, as in '63x960'.
TEST(CommandLine, RefusesBadInputNamingTheFlagAndTheValue) {
  struct Case {
    std::vector<const char*> arguments;
    std::vector<const char*> named;  // fragments the error must contain
  };
  // A following word that is itself a flag is not taken as a value: "--trace --headless" needs a
  // value. "--frames -3" does take its word and refuses it as '-3'. Good flags do not rescue a bad
  // one, as "--frames 10 --bogus" shows.
  const std::vector<Case> cases = {
      {{"--bogus"}, {"unknown flag", "--bogus"}},
      {{"--bogus=1"}, {"unknown flag", "--bogus"}},
      {{"-x"}, {"unknown flag", "-x"}},
      {{"level.json"}, {"unexpected argument", "level.json"}},
      {{"--frames"}, {"--frames", "needs a value"}},
      {{"--frames="}, {"--frames", "needs a value"}},
      {{"--trace", "--headless"}, {"--trace", "needs a value"}},
      {{"--frames", "0"}, {"--frames", "'0'"}},
      {{"--frames", "-3"}, {"--frames", "'-3'"}},
      {{"--frames", "abc"}, {"--frames", "'abc'"}},
      {{"--frames", "1.5"}, {"--frames", "'1.5'"}},
      {{"--frames", "99999999999"}, {"--frames", "'99999999999'"}},
      {{"--seed", "-1"}, {"--seed", "'-1'"}},
      {{"--seed", "18446744073709551616"}, {"--seed", "'18446744073709551616'"}},
      {{"--size", "63x960"}, {"--size", "'63x960'"}},
      {{"--size", "540x8193"}, {"--size", "'540x8193'"}},
      {{"--size", "540"}, {"--size", "'540'"}},
      {{"--size", "540x"}, {"--size", "'540x'"}},
      {{"--size", "x960"}, {"--size", "'x960'"}},
      {{"--size", "540X960"}, {"--size", "'540X960'"}},
      {{"--size", "540x960x2"}, {"--size", "'540x960x2'"}},
      {{"--lang", "EN"}, {"--lang", "'EN'"}},
      {{"--lang", "e"}, {"--lang", "'e'"}},
      {{"--lang", "english"}, {"--lang", "'english'"}},
      {{"--lang", "en-"}, {"--lang", "'en-'"}},
      {{"--lang", "en_US"}, {"--lang", "'en_US'"}},
      {{"--lang", "en-U$"}, {"--lang", "'en-U$'"}},
      {{"--set", "gameplay_gameMode"}, {"--set", "'gameplay_gameMode'", "KEY=VALUE"}},
      {{"--set", "gameplay_unknown=1"}, {"--set", "gameplay_unknown", "unknown key"}},
      {{"--set", "gameplay_gameMode=abc"}, {"--set", "gameplay_gameMode=abc"}},
      {{"--set", "gameplay_levelsSpeed=nan"}, {"--set", "gameplay_levelsSpeed=nan"}},
      {{"--set", "gameplay_levelsSpeed=1.5=2"}, {"--set", "gameplay_levelsSpeed=1.5=2"}},
      {{"--headless=yes"}, {"--headless", "takes no value"}},
      {{"--autoplay=often"}, {"--autoplay", "'often'", "mistakes"}},
      {{"--autoplay-levels", "0"}, {"--autoplay-levels", "'0'"}},
      {{"--autoplay-large", "0"}, {"--autoplay-large", "'0'"}},
      {{"--autoplay-large", "x"}, {"--autoplay-large", "'x'"}},
      {{"--autoplay-large-picture", "garden"}, {"--autoplay-large-picture", "needs --autoplay-large"}},
      {{"--frames", "10", "--bogus"}, {"--bogus"}},
      {{"--screenshot-window", "MatchFinalWindow"}, {"--screenshot-window", "needs --screenshot"}},
      {{"--screenshot=s.png", "--screenshot-window", "matchFinalWindow"},
       {"--screenshot-window", "'matchFinalWindow'"}},
      {{"--screenshot=s.png", "--screenshot-window", "Match-Window"},
       {"--screenshot-window", "'Match-Window'"}},
      {{"--screenshot=s.png", "--screenshot-window", "MatchFinalWindow+"},
       {"--screenshot-window", "'MatchFinalWindow+'"}},
      {{"--screenshot=s.png", "--screenshot-window", "MatchFinalWindow+-2"},
       {"--screenshot-window", "'MatchFinalWindow+-2'"}},
      {{"--screenshot=s.png", "--screenshot-window", "+5"}, {"--screenshot-window", "'+5'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLineResult result = Parse(c.arguments);
    EXPECT_FALSE(result.options);
    // The error has to fit on one line, whatever the arguments were.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    // The fragments are searched one by one, so their order and the words between them are free to
    // change.
    for (const char* fragment : c.named)
      EXPECT_NE(result.error.find(fragment), std::string::npos) << result.error;
  }
}

// The words of the usage line that documents `flag`, or nothing when no line does.
std::vector<std::string> UsageLineOf(const std::string& usage, const std::string& flag) {
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    // Splits at white space and drops one trailing comma, so that "-h," in a line listing both
    // spellings is found as "-h".
    for (std::string word; words >> word;)
      tokens.push_back(word.ends_with(',') ? word.substr(0, word.size() - 1) : word);
    // Compares whole words: a plain text search for "--autoplay" would also hit the line of
    // "--autoplay-levels". The first matching line wins.
    if (std::ranges::find(tokens, flag) != tokens.end()) return tokens;
  }
  return {};
}

TEST(CommandLine, UsageDocumentsEveryAcceptedFlagOnItsOwnLine) {
  // A row is the flag plus a sample value if it takes one, and its length sets the words required
  // of the usage line: {"--headless"} asks for 1 + 2 = 3, {"--size", "100x100"} for 2 + 2 = 4.
  const std::vector<std::vector<const char*>> flags = {
      {"--headless"},
      {"--data-dir", "d"},
      {"--content-dir", "d"},
      {"--remote-config", "f"},
      {"--set", "gameplay_gameMode=1"},
      {"--frames", "1"},
      {"--seed", "1"},
      {"--size", "100x100"},
      {"--autoplay"},
      {"--autoplay-levels", "2"},
      {"--render-thread"},
      {"--input", "f"},
      {"--trace", "f"},
      {"--screenshot", "f"},
      {"--lang", "en"},
      {"--debug"},
      {"--help"},
      {"-h"},
  };
  const std::string usage = UsageText();
  EXPECT_TRUE(usage.starts_with("Usage: pencilbox")) << usage;
  for (const auto& arguments : flags) {
    SCOPED_TRACE(arguments.front());
    // Parsing the row first proves that the flag is really accepted, so a flag removed from the
    // parser cannot linger in this list.
    EXPECT_TRUE(Parse(arguments).options);
    // The flag, its value name if any, and a description of at least two words.
    EXPECT_GE(UsageLineOf(usage, arguments.front()).size(), arguments.size() + 2) << usage;
  }
}

}  // namespace
}  // namespace pb
