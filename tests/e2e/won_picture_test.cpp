// The picture a player finishes is the picture the level was made from: the real program plays a
// shipped classic level to its win, and the final card's image of it (the level layer, photographed by
// the card camera at the first path's height, 10 world units square, on white) is compared pixel by
// pixel with cairo's rendering of the source SVG over the same rectangle of the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/render/png.h"
#include "tests/e2e/game_fixture.h"

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;

// The build tree around the program: the catalogue tool renders the reference from OpenMoji's files.
const fs::path kBuild = fs::path(PB_PENCILBOX_PROGRAM).parent_path().parent_path();
const fs::path kCatalogTool = kBuild / "tools" / "level-catalog" / "level-catalog";
const fs::path kOpenMojiPictures = kBuild / "npm" / "node_modules" / "openmoji" / "color" / "svg";

constexpr int kCardSide = 700;       // the final card's image
constexpr double kCardHalfSize = 5;  // the card camera's orthographic size
constexpr int kPlayFrames = 3000;    // fifty seconds of autoplay: any of these levels is won by then
// The bounds: lines and areas may differ only by anti-aliasing and a pixel of placement at their
// edges, so nearly every pixel matches closely and the mean difference stays small.
constexpr double kMaxMeanDifference = 2.0;  // mean absolute difference per channel, of 255
constexpr int kPixelTolerance = 40;         // a pixel matches when no channel differs by more
constexpr double kMinMatchingShare = 0.99;  // share of pixels that match

struct WonPictureCase {
  const char* name;
  const char* hexcode;  // the OpenMoji picture the level was imported from
  const char* level;    // its classic level key
};
void PrintTo(const WonPictureCase& c, std::ostream* out) { *out << c.name; }

struct Difference {
  double meanPerChannel = 0;
  double matchingShare = 0;
};

Difference Compare(const Image& game, const Image& reference) {
  Difference difference;
  long total = 0;
  long matching = 0;
  for (int y = 0; y < game.height; ++y) {
    for (int x = 0; x < game.width; ++x) {
      const Rgba8 a = game.Pixel(x, y);
      const Rgba8 b = reference.Pixel(x, y);
      const int channels[] = {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)};
      total += channels[0] + channels[1] + channels[2];
      matching += *std::max_element(std::begin(channels), std::end(channels)) <= kPixelTolerance ? 1 : 0;
    }
  }
  const double pixels = static_cast<double>(game.width) * game.height;
  difference.meanPerChannel = static_cast<double>(total) / (3 * pixels);
  difference.matchingShare = static_cast<double>(matching) / pixels;
  return difference;
}

std::optional<Image> DecodeFile(const fs::path& file) {
  const std::optional<std::string> bytes = ReadText(file);
  std::string error;
  std::optional<Image> image = bytes ? DecodePng(*bytes, error) : std::nullopt;
  if (!image) ADD_FAILURE() << file << ": " << (bytes ? error : "missing");
  return image;
}

class E2eWonPicture : public GameFixtureWithParam<WonPictureCase> {};

TEST_P(E2eWonPicture, TheGameShowsTheSourcePicture) {
  const WonPictureCase& c = GetParam();
  const fs::path content = CopyShippedContent();
  ASSERT_TRUE(fs::exists(content / (std::string(c.level) + ".json"))) << c.level << " is not shipped";
  WriteText(content / "levels" / "classic.json",
            std::string(R"({"format": "pencilbox-level-list", "version": 1, "listOfLevels": [")") + c.level +
                "\"]}");
  const fs::path card = Folder() / "card.png";
  const fs::path trace = Folder() / "won.trace";
  const ProgramRun game = RunProgram({
      .program = PB_PENCILBOX_PROGRAM,
      .arguments = {"--headless", "--autoplay", "--seed", "1", "--frames", std::to_string(kPlayFrames),
                    "--size", "90x160", "--data-dir", DataDir().string(), "--content-dir", content.string(),
                    "--trace", trace.string(), "--card-image", card.string()},
      .environment = {{"SDL_VIDEODRIVER", "offscreen"}, {"ALSOFT_DRIVERS", "null"}},
      .outputStem = Folder() / "game",
      .timeout = std::chrono::minutes(5),  // sanitizer builds play slowly
  });
  ASSERT_TRUE(ExitedWith(game, 0));
  ASSERT_TRUE(HasEvent(ReadTrace(trace), "OnLevelWon"))
      << "the level was not won in " << kPlayFrames << " frames";

  // The card camera stands at the first path's height, which is the level root's: the origin.
  const fs::path reference = Folder() / "reference.png";
  const std::string half = std::to_string(kCardHalfSize);
  const ProgramRun render = RunProgram({
      .program = kCatalogTool,
      .arguments = {"--reference", (kOpenMojiPictures / (std::string(c.hexcode) + ".svg")).string(),
                    "--world", "-" + half + ",-" + half + "," + half + "," + half, "--size",
                    std::to_string(kCardSide) + "x" + std::to_string(kCardSide), "--out", reference.string()},
      .outputStem = Folder() / "reference",
  });
  ASSERT_TRUE(ExitedWith(render, 0));

  const std::optional<Image> shown = DecodeFile(card);
  const std::optional<Image> expected = DecodeFile(reference);
  ASSERT_TRUE(shown && expected);
  ASSERT_EQ(shown->width, kCardSide);
  ASSERT_EQ(shown->height, kCardSide);
  ASSERT_EQ(expected->width, kCardSide);
  ASSERT_EQ(expected->height, kCardSide);
  const Difference difference = Compare(*shown, *expected);
  RecordProperty("meanDifference", std::to_string(difference.meanPerChannel));
  RecordProperty("matchingShare", std::to_string(difference.matchingShare));
  std::cout << c.name << ": mean difference " << difference.meanPerChannel << " per channel, "
            << 100 * difference.matchingShare << "% of pixels within " << kPixelTolerance << "\n";
  EXPECT_LT(difference.meanPerChannel, kMaxMeanDifference);
  EXPECT_GE(difference.matchingShare, kMinMatchingShare);
}

// A line and an area; a face of lines over one area; fruit with a leaf; an animal; a vehicle with many
// parts.
INSTANTIATE_TEST_SUITE_P(Cases, E2eWonPicture,
                         testing::Values(WonPictureCase{"RedHeart", "2764", "levels/classic/red-heart"},
                                         WonPictureCase{"GrinningFace", "1F600",
                                                        "levels/classic/grinning-face"},
                                         WonPictureCase{"RedApple", "1F34E", "levels/classic/red-apple"},
                                         WonPictureCase{"Fish", "1F41F", "levels/classic/fish"},
                                         WonPictureCase{"Automobile", "1F697", "levels/classic/automobile"}),
                         CaseName<WonPictureCase>);

}  // namespace
}  // namespace pb::e2e
