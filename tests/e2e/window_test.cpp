// The desktop window shows what a headless run draws: the same frame, read back from a real X window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/png.h"
#include "tests/e2e/game_fixture.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/run_files.h"

namespace pb::e2e {
namespace {

class E2eWindow : public GameFixture {
 protected:
  // The frame a run ends on, with the finger held from frame 30: the first line is drawn and the game
  // waits for the first colour. A window loads levels on a thread in real time, so its level may start
  // later than a headless run's (many frames later on a loaded machine or a sanitizer build); by frame
  // 480 both have come to rest on the same picture.
  std::vector<std::string> HoldingRun(const std::string& name) {
    WriteText(Folder() / "hold.txt", "30 down 270 480\n");
    std::vector<std::string> arguments = {"--data-dir",   (Folder() / (name + "-data")).string(),
                                          "--input",      (Folder() / "hold.txt").string(),
                                          "--frames",     "480",
                                          "--screenshot", (Folder() / (name + ".png")).string()};
    arguments.insert(arguments.end(), kNoPictureAnnouncement.begin(), kNoPictureAnnouncement.end());
    return arguments;
  }

  std::optional<Image> Picture(const std::string& name) {
    std::string error;
    const auto bytes = ReadText(Folder() / (name + ".png"));
    return bytes ? DecodePng(*bytes, error) : std::nullopt;
  }
};

TEST_F(E2eWindow, TheWindowShowsTheSamePictureAsAHeadlessRun) {
  std::vector<std::string> headless = HoldingRun("headless");
  headless.insert(headless.begin(), "--headless");
  ASSERT_TRUE(ExitedWith(Run(headless), 0));

  std::vector<std::string> window = {"-a", "-s", "-screen 0 600x1000x24", PB_PENCILBOX_PROGRAM};
  const std::vector<std::string> game = HoldingRun("window");
  window.insert(window.end(), game.begin(), game.end());
  // A virtual display that fails to come up is the machine's trouble, not the game's: one more try.
  std::string attempts;
  std::optional<Image> fromWindow;
  for (int attempt = 1; attempt <= 2 && !fromWindow; ++attempt) {
    const ProgramRun shown = RunProgram({
        .program = "/usr/bin/xvfb-run",
        .arguments = window,
        .environment = {{"SDL_VIDEODRIVER", "x11"},
                        {"ALSOFT_DRIVERS", "null"},
                        {"XDG_DATA_HOME", (Folder() / "xdg-data").string()}},
        .outputStem = Folder() / ("window-" + std::to_string(attempt)),
    });
    attempts += "attempt " + std::to_string(attempt) + ": " + shown.Describe() +
                "\nerror log: " + ReadText(Folder() / "window-data" / "error.log").value_or("(none)") + "\n";
    fromWindow = Picture("window");
  }

  const auto fromHeadless = Picture("headless");
  ASSERT_TRUE(fromHeadless);
  ASSERT_TRUE(fromWindow) << attempts;
  EXPECT_EQ(fromWindow->width, 540);
  EXPECT_EQ(fromWindow->height, 960);
  // The same picture: a pixel or two of a late fade may still differ, a different or misplaced picture
  // differs in far more.
  ASSERT_EQ(fromWindow->pixels.size(), fromHeadless->pixels.size());
  std::size_t different = 0;
  for (std::size_t i = 0; i < fromWindow->pixels.size(); ++i)
    different += std::abs(fromWindow->pixels[i] - fromHeadless->pixels[i]) > 8 ? 1 : 0;
  EXPECT_LT(different, fromWindow->pixels.size() / 1000) << "the window draws another picture";
  const bool somethingDrawn = std::any_of(fromWindow->pixels.begin(), fromWindow->pixels.end(),
                                          [](std::uint8_t byte) { return byte < 100; });
  EXPECT_TRUE(somethingDrawn) << "part of the first line is drawn on the paper";
}

TEST_F(E2eWindow, AHeldFingerDrawsTheFirstLineAndNoFingerDrawsNothing) {
  auto darkPixels = [this](const std::string& name, bool hold, int frames) {
    WriteText(Folder() / "hold.txt", hold ? "30 down 270 480\n" : "");
    std::vector<std::string> arguments = {"--headless",
                                          "--data-dir",
                                          (Folder() / (name + "-data")).string(),
                                          "--input",
                                          (Folder() / "hold.txt").string(),
                                          "--frames",
                                          std::to_string(frames),
                                          "--screenshot",
                                          (Folder() / (name + ".png")).string()};
    arguments.insert(arguments.end(), kNoPictureAnnouncement.begin(), kNoPictureAnnouncement.end());
    const ProgramRun run = Run(arguments);
    EXPECT_TRUE(ExitedWith(run, 0));
    const auto picture = Picture(name);
    if (!picture) return -1;
    // The picture sits in the middle of the screen; the interface's buttons at the top and the pulsing
    // tap-to-start hint low in the middle are not drawing.
    int dark = 0;
    for (int y = picture->height / 4; y < picture->height * 11 / 20; ++y)
      for (int x = 0; x < picture->width; ++x) dark += picture->Pixel(x, y).r < 100 ? 1 : 0;
    return dark;
  };
  // Without a finger the pencil rests at the first line's start, wearing the line's dark colour: what is
  // dark then is the pencil alone, and it stays the same however long nobody touches the screen.
  const int untouched = darkPixels("untouched", false, 300);
  EXPECT_EQ(darkPixels("untouched-earlier", false, 200), untouched) << "nothing is drawn without a finger";
  EXPECT_GT(darkPixels("held", true, 300), untouched + 500) << "the first line is drawn";
}

}  // namespace
}  // namespace pb::e2e
