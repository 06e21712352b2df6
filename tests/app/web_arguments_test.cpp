/*
 * Checks that the query part of a web address works as a command line. ArgumentsOfQuery turns
 * parameters into flag strings and lists the names it does not know, and ParseCommandLine then
 * reads those strings like desktop flags. The first test looks at the strings alone; the other two
 * run both steps in a row to check the resulting options and errors.
 */
#include "app/web_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"

namespace pb {
namespace {

// The caller supplies the trace path: trace=1 in a query only switches tracing on, and this path
// becomes the flag's value.
constexpr const char* kTrace = "/dev/trace";

TEST(WebArguments, EachParameterBecomesItsFlag) {
  struct Case {
    const char* query;
    std::vector<std::string> arguments;
    std::vector<std::string> ignored;
  };
  // The rows cover the awkward inputs. A bare name counts as on, while 0, false and off drop the
  // flag. A set value keeps its later equals signs, a plus becomes a space, and a broken escape
  // such as %zz stays as written. An empty parameter between two ampersands vanishes without being
  // listed as ignored.
  const std::vector<Case> cases = {
      {"", {}, {}},
      {"autoplay=1&levels=2", {"--autoplay", "--autoplay-levels=2"}, {}},
      {"autoplay", {"--autoplay"}, {}},
      {"autoplay=mistakes", {"--autoplay=mistakes"}, {}},
      {"autoplay=0&trace=false&debug=off", {}, {}},
      {"trace=1&debug=1", {"--trace=/dev/trace", "--debug"}, {}},
      {"seed=42&lang=pt-BR", {"--seed=42", "--lang=pt-BR"}, {}},
      {"set=ui_mode=1&set=ads_enabled=0", {"--set=ui_mode=1", "--set=ads_enabled=0"}, {}},
      {"set=title%3DHello+there%21", {"--set=title=Hello there!"}, {}},
      {"set=a=50%&set=b=%zz", {"--set=a=50%", "--set=b=%zz"}, {}},
      {"utm_source=mail&&seed=1&frames=9", {"--seed=1"}, {"utm_source", "frames"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const WebArguments result = ArgumentsOfQuery(c.query, kTrace);
    EXPECT_EQ(result.arguments, c.arguments);
    EXPECT_EQ(result.ignored, c.ignored);
  }
}

// Runs both steps. The pointers refer to strings owned by web, which lives until parsing is done.
CommandLineResult Parsed(const char* query) {
  const WebArguments web = ArgumentsOfQuery(query, kTrace);
  std::vector<const char*> arguments;
  for (const std::string& argument : web.arguments) arguments.push_back(argument.c_str());
  return ParseCommandLine(arguments);
}

TEST(WebArguments, GiveTheOptionsOfTheDesktopFlags) {
  // The second set parameter has its inner equals sign escaped as %3D and the first does not; both
  // must split into key and value alike.
  const CommandLineResult result =
      Parsed("autoplay=1&levels=3&seed=7&lang=de&set=gameplay_gameMode=1&set=gameplay_sequence%3D2&trace=1");
  ASSERT_TRUE(result.options) << result.error;
  const CommandLineOptions& options = *result.options;
  EXPECT_TRUE(options.autoplay);
  EXPECT_EQ(options.autoplayLevels, 3);
  EXPECT_EQ(options.seed, 7u);
  EXPECT_EQ(options.lang, "de");
  const std::vector<std::pair<std::string, std::string>> sets = {{"gameplay_gameMode", "1"},
                                                                 {"gameplay_sequence", "2"}};
  EXPECT_EQ(options.sets, sets);
  EXPECT_EQ(options.trace, std::filesystem::path(kTrace));
  EXPECT_FALSE(options.headless);
}

// The conversion does not judge values; it passes them on and the parser rejects them. The message
// names the desktop flag, so levels=many is reported as --autoplay-levels.
TEST(WebArguments, BadValuesAreTheParsersErrors) {
  for (const auto& [query, flag] : std::vector<std::pair<const char*, const char*>>{
           {"levels=many", "--autoplay-levels"}, {"seed=-1", "--seed"}, {"lang=ENGLISH", "--lang"}}) {
    SCOPED_TRACE(query);
    const CommandLineResult result = Parsed(query);
    EXPECT_FALSE(result.options);
    EXPECT_NE(result.error.find(flag), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace pb
