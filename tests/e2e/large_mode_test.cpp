// A visit to the large mode, played by the bot as a person would: through the gallery button, a gallery
// item, three coloured paths and the exit button; the picture's progress and screenshot stay, and the
// classic level comes back unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/preferences_store.h"
#include "platform/render/png.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kFrameBound = 6000;  // a bound, not a target: the bot quits at its classic win's window

// The events of one service, in order.
std::vector<TraceEvent> EventsOf(const std::vector<TraceEvent>& trace, const std::string& service) {
  std::vector<TraceEvent> events;
  for (const TraceEvent& event : trace)
    if (event.service == service) events.push_back(event);
  return events;
}

// The one picture of the folder (the large pictures' screenshots are named by the picture's ID).
std::optional<fs::path> OnlyFile(const fs::path& folder) {
  std::vector<fs::path> files;
  // With an error code, a missing folder gives an empty loop instead of an exception. It then ends
  // in nullopt, as an empty folder or one with two entries does.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) files.push_back(entry.path());
  if (files.size() != 1) return std::nullopt;
  return files.front();
}

// How many pixels of the picture are within `tolerance` of the colour in each channel.
int PixelsNear(const Image& picture, Rgba8 colour, int tolerance) {
  int near = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const Rgba8 p = picture.Pixel(x, y);
      // All three channels must be close at once, and alpha is not compared. With a tolerance of
      // 24, a channel of 100 accepts 76 to 124.
      near += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                      std::abs(p.b - colour.b) <= tolerance
                  ? 1
                  : 0;
    }
  return near;
}

// An unreadable file goes to the decoder as empty bytes. A failed decode is recorded here with the
// file's name but does not end the test, so callers must still check the result before using it.
std::optional<Image> ReadPng(const fs::path& file) {
  std::string error;
  std::optional<Image> picture = DecodePng(ReadText(file).value_or(""), error);
  if (!picture) ADD_FAILURE() << file << ": " << error;
  return picture;
}

// The tests run the game more than once on the same data folder: what one visit stores is what the
// next one finds. The order of the runs within a test is therefore part of what it checks.
class E2eLargeMode : public GameFixture {
 protected:
  // Colours up to `paths` paths of a large picture and then plays one classic level. Arguments in
  // `more` come after the common ones.
  GameRun Visit(int paths, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{
        "--autoplay-large", std::to_string(paths), "--autoplay-levels", "1", "--size", "180x320"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunGame(arguments, kFrameBound);
  }
  // The files in both folders carry the bare picture ID as their name, without an extension, as in
  // InProgressFolder() / "farm".
  fs::path InProgressFolder() const { return DataDir() / "data" / "LargeLevels" / "InProgress"; }
  fs::path CompletedFolder() const { return DataDir() / "data" / "LargeLevels" / "Completed"; }

  // A content copy whose only large picture is the farm cut down to its first line and its first area,
  // so that a visit can colour it to the win in a few seconds; `areaColour` gets the area's "#rrggbb".
  fs::path ContentWithAShortPicture(std::string& areaColour) {
    // The edits below overwrite files, so they are made in a copy and not in the shipped content.
    const fs::path content = CopyShippedContent();
    const fs::path list = content / "levels" / "large.json";
    nlohmann::json levels = nlohmann::json::parse(ReadText(list).value_or("{}"), nullptr, false);
    EXPECT_TRUE(levels.contains("levels")) << list;
    nlohmann::json& entries = levels["levels"];
    const auto farm =
        std::ranges::find_if(entries, [](const auto& entry) { return entry.value("ID", "") == "farm"; });
    EXPECT_NE(farm, entries.end()) << "the farm is a shipped large picture";
    // `areaColour` stays as the caller passed it on this path, so a caller that passes an empty
    // string can tell from its length that no picture was prepared.
    if (farm == entries.end()) return content;
    // The new array copies the farm's entry before the assignment drops the old list, which `farm`
    // points into.
    entries = nlohmann::json::array({*farm});
    WriteText(list, levels.dump());

    const fs::path picture = content / "levels" / "large" / "farm.json";
    nlohmann::json level = nlohmann::json::parse(ReadText(picture).value_or("{}"), nullptr, false);
    nlohmann::json shortPaths = nlohmann::json::array();
    // The outer loop fixes the order of the result whatever the order in the file: the first line
    // lands at index 0 and the first area at index 1. A path without "isBorder" counts as an area.
    // The break leaves only the inner loop, so one path of each kind is taken.
    for (const char* kind : {"line", "area"})
      for (const auto& path : level["paths"])
        if (path.value("isBorder", false) == (std::string(kind) == "line")) {
          shortPaths.push_back(path);
          break;
        }
    EXPECT_EQ(shortPaths.size(), 2u) << picture;
    if (shortPaths.size() == 2) areaColour = shortPaths[1].value("color", "");
    level["paths"] = shortPaths;
    WriteText(picture, level.dump());
    return content;
  }
};

// The stored index is followed across two visits: paths 0 to 2 are coloured and 3 is stored, then
// the second visit starts at path 3, colours it and stores 4.
TEST_F(E2eLargeMode, ThreePathsOfAPictureAreKeptWithItsScreenshotAndTheNextVisitResumesAtTheFourth) {
  const GameRun first = Visit(3);
  ASSERT_TRUE(ExitedWith(first.process, 0));
  const std::vector<TraceEvent> large = EventsOf(first.trace, "large");
  EXPECT_TRUE(ContainsInOrder(large, {{"large", "OnLevelStarted"},
                                      {"large", "OnPathCompleted", 0},
                                      {"large", "OnPathCompleted", 1},
                                      {"large", "OnPathCompleted", 2},
                                      {"large", "OnStartPath", 3},
                                      {"large", "PreLevelFinished"},
                                      {"large", "OnLevelFinished"}}));
  // Leaving after three paths must finish the visit without counting as a win.
  EXPECT_FALSE(HasEvent(large, "OnLevelWon"));
  // The classic level is loaded again after the visit, and played on.
  EXPECT_TRUE(ContainsInOrder(
      first.trace, {{"large", "OnLevelFinished"}, {"classic", "OnLevelStarted"}, {"classic", "OnLevelWon"}}));

  const std::optional<fs::path> screenshot = OnlyFile(InProgressFolder());
  ASSERT_TRUE(screenshot) << "one in-progress picture in " << InProgressFolder();
  // The file name doubles as the picture's ID, from which the preference keys and the gallery
  // item's path below are built. The test thus does not depend on which picture the bot opened.
  const std::string id = screenshot->filename().string();
  std::string error;
  const std::optional<Image> picture = DecodePng(ReadText(*screenshot).value_or(""), error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 512);
  EXPECT_EQ(picture->height, 512);
  // Looks at every fourth pixel in both directions, 128 x 128 = 16384 samples of the 512-pixel
  // square. A sample counts when at least one channel is below 235, so white and nearly white
  // paper does not.
  int coloured = 0;
  for (int y = 0; y < picture->height; y += 4)
    for (int x = 0; x < picture->width; x += 4) {
      const Rgba8 p = picture->Pixel(x, y);
      coloured += p.r < 235 || p.g < 235 || p.b < 235 ? 1 : 0;
    }
  EXPECT_GT(coloured, 100) << "the three coloured paths show";

  {
    const PreferencesStore stored(PreferencesFile());
    // The index is that of the next path to colour, which after three finished paths equals their
    // number. The default of -1 makes a missing key fail.
    EXPECT_EQ(stored.GetInt(id + "LargeLevelIndex", -1), 3);
    EXPECT_EQ(stored.GetInt(id + "LargeLevelCompleted", 0), 0) << "not completed";
    // Only the one classic win moved the classic progress.
    EXPECT_EQ(stored.GetInt("Level", -1), 1);
    // "LevelShow" runs one ahead of "Level", so a single win leaves 2 here and 1 there.
    EXPECT_EQ(stored.GetInt("LevelShow", -1), 2);
  }

  const fs::path dump = Folder() / "second-visit.jsonl";
  const GameRun second = Visit(1, {"--ui-dump", dump.string()});
  ASSERT_TRUE(ExitedWith(second.process, 0));
  const std::vector<TraceEvent> resumed = EventsOf(second.trace, "large");
  // Only the first started path tells where the visit resumed; later ones would follow from it.
  const auto firstStart = std::ranges::find(resumed, std::string("OnStartPath"), &TraceEvent::event);
  ASSERT_NE(firstStart, resumed.end()) << testing::PrintToString(resumed);
  // `path` is optional, and an empty one is unequal to 3, so an event without a path fails here
  // too.
  EXPECT_EQ(firstStart->path, 3) << "the visit resumes at the fourth path";
  // A fresh store is opened because the one above was read before the second visit.
  EXPECT_EQ(PreferencesStore(PreferencesFile()).GetInt(id + "LargeLevelIndex", -1), 4);
  // Its gallery item shows the saved screenshot (512 pixels wide), not the authored icon.
  const std::vector<nlohmann::json> elements = ReadJsonLines(dump);
  // The slash before "Item" and the "/Icon" after the ID tie the match to this picture's own item,
  // not to one whose ID merely contains this one.
  const auto icon = std::ranges::find_if(elements, [&id](const nlohmann::json& element) {
    return element.value("path", "").ends_with("/Item " + id + "/Icon");
  });
  ASSERT_NE(icon, elements.end()) << "the gallery item's icon is in " << dump;
  EXPECT_EQ(icon->value("textureWidth", 0), 512) << icon->dump();
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());
}

// Two visits share the data folder: one to a picture that is open and one to a picture that is
// not. A refused picture must not end the program with an error code; it shows only in the error
// log and in the absence of a started level.
TEST_F(E2eLargeMode, TheBotColoursThePictureItIsToldToAndReportsOneThatIsNotOpen) {
  const GameRun garden = Visit(1, {"--autoplay-large-picture", "garden"});
  ASSERT_TRUE(ExitedWith(garden.process, 0));
  {
    const PreferencesStore stored(PreferencesFile());
    EXPECT_EQ(stored.GetInt("gardenLargeLevelIndex", -1), 1) << "the second picture, not the first";
    // A key for the farm would mean that the bot had also coloured a path of that picture.
    EXPECT_FALSE(stored.HasKey("farmLargeLevelIndex"));
  }
  // This check also serves the second visit: as the log is empty now, the single line expected
  // below must come from the visit to "grapes".
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());

  // Opens at the 60th classic level: not yet.
  const GameRun locked = Visit(1, {"--autoplay-large-picture", "grapes"});
  ASSERT_TRUE(ExitedWith(locked.process, 0));
  EXPECT_FALSE(HasEvent(EventsOf(locked.trace, "large"), "OnLevelStarted"));
  const std::vector<std::string> errors = ErrorLogLines();
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("\"grapes\" is not in the gallery, not open or already completed"),
            std::string::npos)
      << errors[0];
}

// The first run wins a picture cut down to two paths; the second run, on the same content and data
// folder, must show the finished picture instead of playing it. The area's colour, read from the
// level file, is what identifies the picture on the screen.
TEST_F(E2eLargeMode, AWonPictureIsStoredCompletedWithBothScreenshotsAndOpensBigInTheGallery) {
  std::string areaColour;
  const fs::path content = ContentWithAShortPicture(areaColour);
  // Seven characters are the '#' and six hexadecimal digits. The check must come before the
  // channels are cut out, and it also catches a content copy that could not be prepared.
  ASSERT_EQ(areaColour.size(), 7u) << areaColour;
  // Reads two hexadecimal digits from position `at`; 1, 3 and 5 skip the '#'. For example
  // "#3080c0" gives 48, 128 and 192.
  const auto channel = [&areaColour](int at) {
    return static_cast<std::uint8_t>(
        std::stoi(areaColour.substr(static_cast<std::size_t>(at), 2), nullptr, 16));
  };
  const Rgba8 area{channel(1), channel(3), channel(5), 255};
  // Taken before the run that writes it, because the timed trace is read from this path
  // afterwards.
  const fs::path wonTrace = NextTraceFile();
  // The limit of 99 is far above the picture's two paths, so the visit ends by winning and not by
  // leaving early.
  const GameRun won = RunGame({"--content-dir", content.string(), "--autoplay-large", "99",
                               "--autoplay-levels", "1", "--size", "180x320"},
                              kFrameBound);
  ASSERT_TRUE(ExitedWith(won.process, 0));
  EXPECT_TRUE(ContainsInOrder(EventsOf(won.trace, "large"), {{"large", "OnLevelStarted"},
                                                             {"large", "OnPathCompleted", 0},
                                                             {"large", "OnPathCompleted", 1},
                                                             {"large", "OnLevelWon"},
                                                             {"large", "OnLevelFinished"}}));
  // The timed trace holds window lines along with service events in one sequence, which is needed
  // to show that the window came after the win.
  const std::vector<TimedTraceLine> lines = ReadTimedTrace(wonTrace);
  const auto wonAt = std::ranges::find_if(lines, [](const TimedTraceLine& line) {
    return line.event.service == "large" && line.event.event == "OnLevelWon";
  });
  ASSERT_NE(wonAt, lines.end());
  // The search starts at the win, so a window shown earlier does not satisfy it.
  EXPECT_TRUE(std::any_of(wonAt, lines.end(), [](const TimedTraceLine& line) {
    return line.window == "LargeModeFinalWindow" && line.event.event == "Show";
  })) << "the large mode's final window follows the win";

  // The gallery's in-progress picture and the big completed one.
  for (const auto& [file, side] :
       {std::pair{InProgressFolder() / "farm", 512}, std::pair{CompletedFolder() / "farm", 880}}) {
    // Both files go through the same checks, so the trace names the one that failed.
    SCOPED_TRACE(file.string());
    const std::optional<Image> picture = ReadPng(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, side);
    EXPECT_EQ(picture->height, side);
  }
  EXPECT_EQ(PreferencesStore(PreferencesFile()).GetInt("farmLargeLevelCompleted", 0), 1);

  // Back in the gallery, the completed picture opens big instead of starting again.
  const fs::path shot = Folder() / "completed.png";
  const fs::path viewTrace = NextTraceFile();
  // The bot is again told to colour one path, so a missing level start below comes from the
  // picture being complete and not from the bot having nothing to do.
  const GameRun viewed =
      RunGame({"--content-dir", content.string(), "--autoplay-large", "1", "--size", "180x320",
               "--screenshot", shot.string(), "--screenshot-window", "LargeCompletedImageWindow+30"},
              kFrameBound);
  ASSERT_TRUE(ExitedWith(viewed.process, 0));
  EXPECT_FALSE(HasEvent(EventsOf(viewed.trace, "large"), "OnLevelStarted"))
      << "a completed picture is not played";
  const std::vector<TimedTraceLine> viewLines = ReadTimedTrace(viewTrace);
  EXPECT_TRUE(std::ranges::any_of(viewLines, [](const TimedTraceLine& line) {
    return line.window == "LargeCompletedImageWindow" && line.event.event == "Show";
  }));
  const std::optional<Image> screen = ReadPng(shot);
  ASSERT_TRUE(screen);
  // The window having been shown does not prove that the picture is in it, so the screenshot must
  // also hold more than 100 pixels near the area's colour.
  EXPECT_GT(PixelsNear(*screen, area, 24), 100) << "the completed picture shows its coloured area";
  EXPECT_TRUE(ErrorLogLines().empty()) << testing::PrintToString(ErrorLogLines());
}

}  // namespace
}  // namespace pb::e2e
