/*
 * Turns the program's arguments into a CommandLineOptions and writes the help text. One table,
 * kFlags, drives both: the parser looks each argument up in it, lets the entry's valueName settle
 * where the value may come from, and hands that value to the entry's target, which is either a
 * member to set or a function with its own syntax. Such a function reports a refusal as text, and
 * an empty string means that the value was stored. The first refusal ends the parse and is
 * returned in place of the options. Checks that concern two flags run after the loop, so flags may
 * come in any order.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <variant>

#include "platform/vantor/vantor_stand_in.h"

namespace pb {
namespace {

// Both limits are inclusive. The same numbers are written out in ParseSize's message and in the
// help text of --size, so they have to change together.
constexpr int kMinSize = 64;
constexpr int kMaxSize = 8192;

// The whole text must be the number: "12" gives 12, while "", "12x", " 12" and "+12" give none,
// and so does a number too large for the type. A minus sign is read only for signed types.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Plain range comparisons keep these two tests to ASCII, whatever the C locale is.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAlphanumeric(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "en", "pt-BR", "zh-Hans": a 2-3 letter lower-case language, then optionally one 2-8 character region.
bool IsLanguageCode(std::string_view code) {
  // Without a dash find gives npos, and substr then takes the whole text as the language.
  const std::size_t dash = code.find('-');
  const std::string_view language = code.substr(0, dash);
  if (language.size() < 2 || language.size() > 3 || !std::ranges::all_of(language, IsLower)) return false;
  if (dash == std::string_view::npos) return true;
  // A second dash lands in the region and is refused there, because it is not alphanumeric:
  // "zh-Hans-CN" leaves "Hans-CN".
  const std::string_view region = code.substr(dash + 1);
  return region.size() >= 2 && region.size() <= 8 && std::ranges::all_of(region, IsAlphanumeric);
}

// Stores the value of a flag with its own syntax; returns why the value is refused, empty when taken.
using Parse = std::string (*)(CommandLineOptions&, std::string_view);
using Switch = bool CommandLineOptions::*;
using Path = std::optional<std::filesystem::path> CommandLineOptions::*;

// The alternative held by target decides what becomes of the value: a Switch member turns true, a
// Path member takes the text as a path, and a Parse function checks the text and stores it itself.
struct Flag {
  std::string_view name;
  std::string_view alias;
  std::string_view valueName;  // empty for a switch; "[=VALUE]" for a value given only inline
  std::string_view description;
  std::variant<Switch, Path, Parse> target;
};

// Only the first '=' separates, so the text may hold more of them: "a=b=c" sets key "a" to "b=c".
// A pair is kept only after CheckGameConfigOverride has found no fault with it, and pairs stay in
// the order given.
std::string ParseSet(CommandLineOptions& options, std::string_view value) {
  const std::size_t equals = value.find('=');
  if (equals == std::string_view::npos) return "expected KEY=VALUE";
  const std::string_view key = value.substr(0, equals), text = value.substr(equals + 1);
  std::string fault = CheckGameConfigOverride(key, text);
  if (fault.empty()) options.sets.emplace_back(key, text);
  return fault;
}

std::string ParseFrames(CommandLineOptions& options, std::string_view value) {
  const std::optional<int> frames = ParseWhole<int>(value);
  if (!frames || *frames < 1) return "expected a whole number of at least 1";
  options.frames = frames;
  return {};
}

// An empty value stands for the bare flag. Both members are written each time, so a plain
// --autoplay after --autoplay=mistakes turns the mistakes off again.
std::string ParseAutoplay(CommandLineOptions& options, std::string_view value) {
  if (!value.empty() && value != "mistakes") return "expected no value or =mistakes";
  options.autoplay = true;
  options.autoplayMistakes = value == "mistakes";
  return {};
}

// Turns the bot on by itself, so --autoplay need not be given too. autoplayMistakes is left alone,
// which lets this flag be combined with --autoplay=mistakes in either order.
std::string ParseAutoplayLevels(CommandLineOptions& options, std::string_view value) {
  const std::optional<int> levels = ParseWhole<int>(value);
  if (!levels || *levels < 1) return "expected a whole number of at least 1";
  options.autoplay = true;
  options.autoplayLevels = levels;
  return {};
}

// Like the level count, this switches the bot on by itself.
std::string ParseAutoplayLarge(CommandLineOptions& options, std::string_view value) {
  const std::optional<int> paths = ParseWhole<int>(value);
  if (!paths || *paths < 1) return "expected a whole number of at least 1";
  options.autoplay = true;
  options.autoplayLarge = paths;
  return {};
}

// Does not switch the bot on. It only narrows --autoplay-large, and ParseCommandLine insists on
// that flag once all arguments are read.
std::string ParseAutoplayLargePicture(CommandLineOptions& options, std::string_view value) {
  if (value.empty()) return "expected a large picture's ID";
  options.autoplayLargePicture = std::string(value);
  return {};
}

// Reading into an unsigned 64-bit number refuses negative and larger values without a range check
// here. Zero is a valid seed.
std::string ParseSeed(CommandLineOptions& options, std::string_view value) {
  const std::optional<std::uint64_t> seed = ParseWhole<std::uint64_t>(value);
  if (!seed) return "expected a whole number from 0 to 18446744073709551615";
  options.seed = seed;
  return {};
}

// "540x960" splits at the x into 540 and 960. Without an x there is no height, and "540x" has an
// empty one, so both are refused. The members are written only after both sides have passed, so a
// refused size changes neither.
std::string ParseSize(CommandLineOptions& options, std::string_view value) {
  const std::size_t x = value.find('x');
  const std::optional<int> width = ParseWhole<int>(value.substr(0, x));
  const std::optional<int> height =
      x == std::string_view::npos ? std::nullopt : ParseWhole<int>(value.substr(x + 1));
  const auto inRange = [](std::optional<int> side) { return side && *side >= kMinSize && *side <= kMaxSize; };
  if (!inRange(width) || !inRange(height)) return "expected WxH, each from 64 to 8192";
  options.width = *width;
  options.height = *height;
  return {};
}

// "MatchFinalWindow+120" gives that name and 120 frames; without a plus the wait is 0 frames. The
// name must start with a capital and hold only letters and digits, so a qualified name with "::"
// is refused.
std::string ParseScreenshotWindow(CommandLineOptions& options, std::string_view value) {
  const std::size_t plus = value.find('+');
  const std::string_view name = value.substr(0, plus);
  // The casts are needed because the character functions are undefined for negative values, which
  // a plain char can have for bytes beyond ASCII.
  const bool identifier =
      !name.empty() && std::isupper(static_cast<unsigned char>(name.front())) != 0 &&
      std::ranges::all_of(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  const std::optional<int> frames =
      plus == std::string_view::npos ? 0 : ParseWhole<int>(value.substr(plus + 1));
  // A plus with nothing after it has no number and fails here. ParseWhole reads a minus sign, so
  // "+-5" arrives as -5 and needs the test against zero.
  if (!identifier || !frames || *frames < 0) return "expected a window class name, optionally +FRAMES";
  options.screenshotWindow = WindowShot{std::string(name), *frames};
  return {};
}

std::string ParseLang(CommandLineOptions& options, std::string_view value) {
  if (!IsLanguageCode(value)) return "expected 2-3 lower-case letters, optionally followed by -REGION";
  options.lang = std::string(value);
  return {};
}

// The order here is the order of the help text. The array size must equal the number of entries: a
// smaller one does not compile, and a larger one would add blank flags.
constexpr std::array<Flag, 23> kFlags = {{
    {"--headless", "", "", "render offscreen, without a window", &CommandLineOptions::headless},
    {"--data-dir", "", "DIR", "the persistent-data folder (default: the user's data folder)",
     &CommandLineOptions::dataDir},
    {"--content-dir", "", "DIR", "the folder of the game's generated content",
     &CommandLineOptions::contentDir},
    {"--remote-config", "", "FILE", "remote configuration JSON, layered over the shipped default",
     &CommandLineOptions::remoteConfig},
    {"--set", "", "KEY=VALUE", "set one remote configuration field, layered last; repeatable", &ParseSet},
    {"--frames", "", "N", "quit cleanly after N frames (N >= 1)", &ParseFrames},
    {"--seed", "", "N", "seed of every random choice (a whole number >= 0)", &ParseSeed},
    {"--size", "", "WxH", "screen size in pixels, each 64..8192 (default 540x960)", &ParseSize},
    {"--autoplay", "", "[=mistakes]",
     "let a bot play as a person would: hold the finger or drag the pencil, tap the true colour (with "
     "=mistakes, sometimes a wrong one first), press the next-step and next-level buttons",
     &ParseAutoplay},
    {"--autoplay-levels", "", "N", "with the bot: win N classic levels, then quit (N >= 1)",
     &ParseAutoplayLevels},
    {"--autoplay-large", "", "N",
     "with the bot: first open the large-picture gallery, start the first open picture that is not "
     "completed, colour N paths (or all, to the win) and leave through the exit button (N >= 1)",
     &ParseAutoplayLarge},
    {"--autoplay-large-picture", "", "ID",
     "with --autoplay-large: colour the picture with this ID (it must be open and not completed)",
     &ParseAutoplayLargePicture},
    {"--input", "", "FILE", "replay a pointer script: lines 'FRAME down X Y', 'FRAME move X Y', 'FRAME up'",
     &CommandLineOptions::input},
    {"--trace", "", "FILE", "write every level event to FILE as a JSON line", &CommandLineOptions::trace},
    {"--screenshot", "", "FILE", "save a PNG image of the last frame", &CommandLineOptions::screenshot},
    {"--screenshot-window", "", "NAME[+N]",
     "take the screenshot N frames after the window of class NAME has shown (such as MatchFinalWindow+120), "
     "then quit",
     &ParseScreenshotWindow},
    {"--ui-dump", "", "FILE",
     "write the drawn interface elements of the last frame to FILE as JSON lines (screen rectangles, texts, "
     "picture sizes)",
     &CommandLineOptions::uiDump},
    {"--real-time", "", "",
     "run headless frames at 60 per second, as a window does (for recording what plays)",
     &CommandLineOptions::realTime},
    {"--render-thread", "", "",
     "let the GL driver run the drawing commands on a thread of its own also when headless (a window "
     "always does)",
     &CommandLineOptions::renderThread},
    {"--card-image", "", "FILE", "save the final card's picture of each won classic level as a PNG image",
     &CommandLineOptions::cardImage},
    {"--lang", "", "CODE", "the device language, such as en or pt-BR (default: the system's)", &ParseLang},
    {"--debug", "", "", "show the debug panel", &CommandLineOptions::debug},
    {"--help", "-h", "", "print this help and quit", &CommandLineOptions::help},
}};

// A switch ignores the value, since ParseCommandLine has already refused one. A path is stored
// without asking whether it exists. Parse is the only alternative left for the last line, so
// std::get finds it there.
std::string Store(CommandLineOptions& options, const Flag& flag, std::string_view value) {
  if (const Switch* member = std::get_if<Switch>(&flag.target)) {
    options.*(*member) = true;
    return {};
  }
  if (const Path* member = std::get_if<Path>(&flag.target)) {
    options.*(*member) = value;
    return {};
  }
  return std::get<Parse>(flag.target)(options, value);
}

// Names must match exactly, with no abbreviations. The pointer leads into kFlags and stays valid
// for the whole run.
const Flag* FindFlag(std::string_view name) {
  const auto found = std::ranges::find_if(kFlags, [&](const Flag& flag) {
    return flag.name == name || (!flag.alias.empty() && flag.alias == name);
  });
  return found == kFlags.end() ? nullptr : &*found;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

CommandLineResult Failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

CommandLineResult ParseCommandLine(std::span<const char* const> arguments) {
  CommandLineOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (!argument.starts_with("-")) return Failure("unexpected argument " + Quoted(argument));
    // Only long flags are split at '=', so "-h=1" is looked up whole and is unknown.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    const Flag* flag = FindFlag(name);
    if (flag == nullptr) return Failure("unknown flag " + Quoted(name));

    const bool valueInline = equals != std::string_view::npos;
    std::string_view value;
    // With "--autoplay mistakes" the word is not taken as the value; the next round of the loop
    // refuses it as an unexpected argument.
    if (flag->valueName.starts_with("[=")) {
      // An optional value, given only as --flag=VALUE.
      if (valueInline) value = argument.substr(equals + 1);
    } else if (flag->valueName.empty()) {
      if (valueInline) return Failure(std::string(name) + " takes no value, got " + Quoted(argument));
    } else {
      // A next argument starting with two dashes counts as a flag, so "--trace --debug" reports a
      // missing value, and a value of that form needs '='. A single dash passes: "--frames -5"
      // reaches ParseFrames, which refuses it.
      if (valueInline) {
        value = argument.substr(equals + 1);
      } else if (index + 1 < arguments.size() && !std::string_view(arguments[index + 1]).starts_with("--")) {
        value = arguments[++index];
      }
      // Covers a missing value and an empty one, as in "--trace=".
      if (value.empty())
        return Failure(std::string(name) + " needs a value: " + std::string(flag->valueName));
    }

    // A refusal reads like: --size '10x10': expected WxH, each from 64 to 8192.
    if (const std::string fault = Store(options, *flag, value); !fault.empty()) {
      return Failure(std::string(name) + " " + Quoted(value) + ": " + fault);
    }
    // Arguments after --help are not looked at, even wrong ones; a wrong one before it still
    // fails.
    if (options.help) break;
  }
  // Waived with --help, because the flag asked for here may stand after it, unread.
  if (options.screenshotWindow && !options.screenshot && !options.help)
    return Failure("--screenshot-window needs --screenshot FILE");
  if (options.autoplayLargePicture && !options.autoplayLarge && !options.help)
    return Failure("--autoplay-large-picture needs --autoplay-large N");
  return {std::move(options), {}};
}

std::string UsageText() {
  const auto signature = [](const Flag& flag) {
    std::string text(flag.name);
    if (!flag.alias.empty()) text += ", " + std::string(flag.alias);
    if (!flag.valueName.empty()) text += " " + std::string(flag.valueName);
    return text;
  };
  // The widest signature sets the column of the descriptions, so the table is walked twice.
  std::size_t width = 0;
  for (const Flag& flag : kFlags) width = std::max(width, signature(flag).size());

  std::string text = "Usage: pencilbox [FLAG]...   (pencilbox --help describes every flag)\n";
  for (const Flag& flag : kFlags) {
    const std::string left = signature(flag);
    // The subtraction cannot go below zero, as width is the maximum. The widest signature,
    // "--screenshot-window NAME[+N]", has 28 characters, so "--help, -h" with 10 is followed by 20
    // spaces.
    text += "  " + left + std::string(width - left.size() + 2, ' ') + std::string(flag.description) + "\n";
  }
  return text;
}

}  // namespace pb
