/*
 * Runs the importer from SVG text to finished level and checks the result as the game would see
 * it. The fixture writes a small face picture into a temporary folder, imports it, loads the
 * written JSON with LoadLevelFile and then inspects paths, sprites, colours and framing, and some
 * tests open the PNG images with cairo. Other tests call ConvertSvgText directly, without files,
 * or check which files a batch finds and how it reports them. Expected positions and sizes are
 * derived from the face's SVG numbers through the world scale.
 */
#include "tools/level-import/importer.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "content/level_file.h"
#include "platform/bezier_path.h"
#include "platform/polygon.h"
#include "tests/support/temp_folder.h"
#include "tools/level-import/batch.h"

namespace pb::level_import {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A smiling face in OpenMoji's layout: a colour group (face, mouth, a tiny highlight) under a line group
// (face and mouth lines, a black dot just below the mouth line).
constexpr std::string_view kFace = R"(<svg id="emoji" viewBox="0 0 72 72" xmlns="http://www.w3.org/2000/svg">
  <g id="color">
    <circle cx="36" cy="36" r="23" fill="#FCEA2B"/>
    <path fill="#EA5A47" d="M26,44 h20 a10,7 0 0 1 -20,0 z"/>
    <circle cx="48" cy="22" r="1" fill="#FFFFFF"/>
  </g>
  <g id="line">
    <circle cx="36" cy="36" r="23" fill="none" stroke="#000000" stroke-width="2"/>
    <path fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" d="M26,44 h20"/>
    <circle cx="36" cy="47" r="1.5"/>
  </g>
</svg>)";

// The picture is 5 world units wide, centred at the origin, y up.
constexpr double kWorldPerSvg = 5.0 / 72;

// Parent folders are created first because an ofstream does not create them. Binary mode keeps the
// bytes as given.
void WriteFile(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The colour of a PNG's pixel, 0..255 per channel, alpha not premultiplied out.
struct Pixel {
  int r, g, b, a;
};

// Cairo stores such a pixel as one 32-bit word in the machine's byte order, with alpha on top, so
// the word is copied out whole and split by shifts. For example 0xFFFCEA2B gives a = 255, r =
// 0xFC, g = 0xEA and b = 0x2B. Rows are stepped by the stride, which may be wider than 4 bytes per
// pixel times the width.
Pixel PixelAt(const fs::path& png, int x, int y) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS) << png;
  // Cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  std::uint32_t argb = 0;
  std::memcpy(&argb, row + 4 * x, 4);
  // The pixel must be copied before this, as destroying the surface releases the memory that row
  // points into.
  cairo_surface_destroy(surface);
  return {static_cast<int>(argb >> 16 & 0xff), static_cast<int>(argb >> 8 & 0xff),
          static_cast<int>(argb & 0xff), static_cast<int>(argb >> 24)};
}

Pixel CenterPixel(const fs::path& png) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  cairo_surface_destroy(surface);
  return PixelAt(png, width / 2, height / 2);
}

class ImporterTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(_folder / "in" / "face.svg", kFace); }

  // Imports the face and returns the level as read back from disk, so writer and loader are tested
  // together. ASSERT macros need a void function, so a failed load is recorded with EXPECT and an
  // empty level is returned. Callers must therefore assert the number of paths before indexing.
  LevelFile ImportFace(bool large) {
    const ImportOutcome outcome = ImportSvgFile(_folder / "in" / "face.svg", {{large, {}}, _folder / "out"});
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.id, "face");
    const LevelFileResult loaded = LoadLevelFile(_folder / "out" / "face.json");
    EXPECT_TRUE(loaded.level) << loaded.error;
    return loaded.level.value_or(LevelFile{});
  }

  pb::testing::TempFolder _folder{"pb-level-import"};
};

TEST_F(ImporterTest, FaceBecomesALevelTheGameLoads) {
  const LevelFile level = ImportFace(false);
  EXPECT_EQ(level.id, "face");
  EXPECT_TRUE(level.hasAutoMode);
  EXPECT_FALSE(level.largeLevel);
  // The lines first, then the areas in painting order.
  ASSERT_EQ(level.paths.size(), 4u);
  // The face has three colour shapes and three line shapes, but the highlight and the dot are too
  // small to be paths of their own. That leaves two lines and two areas.
  const std::vector<bool> borders{true, true, false, false};
  const std::vector<Rgb> colors{{0, 0, 0}, {0, 0, 0}, {0xfc, 0xea, 0x2b}, {0xea, 0x5a, 0x47}};
  for (std::size_t i = 0; i < level.paths.size(); ++i) {
    const PathRecord& path = level.paths[i];
    EXPECT_EQ(path.isBorder, borders[i]) << i;
    // Colours are stored as fractions of 1, so they are scaled and rounded back to bytes before
    // comparing.
    EXPECT_EQ(std::lround(path.color.r * 255), colors[i].r) << i;
    EXPECT_EQ(std::lround(path.color.g * 255), colors[i].g) << i;
    EXPECT_EQ(std::lround(path.color.b * 255), colors[i].b) << i;
    EXPECT_EQ(path.color.a, 1) << i;
    EXPECT_GT(BezierPath(path.points).Length(), 0.1f) << i;
    EXPECT_GT(path.lineWidth, 0) << i;
    // Speed is the share of the path drawn per second: 1 means one second and a third means three.
    // The bound sits slightly below 1/3 to leave room for rounding.
    EXPECT_GE(path.speed, 0.333f) << i;  // one to three seconds
    EXPECT_LE(path.speed, 1) << i;
    ASSERT_TRUE(path.sprite) << i;
    EXPECT_GT(path.camera.Size, 0) << i;
    // An area must have an outline and a line must have none; comparing the two flags checks both
    // directions at once.
    EXPECT_TRUE(path.outline.empty() == path.isBorder) << i;
  }
  // The face's line is a closed loop of radius 23, its width the stroke's.
  EXPECT_TRUE(level.paths[0].closed);
  // A stroke of 2 SVG units becomes 2 * 5 / 72, about 0.139 world units.
  EXPECT_NEAR(level.paths[0].lineWidth, 2 * kWorldPerSvg, 1e-4);
  EXPECT_NEAR(BezierPath(level.paths[0].points).Length(), 2 * std::numbers::pi * 23 * kWorldPerSvg, 0.01);
  EXPECT_FALSE(level.paths[1].closed);
  // The face's outline is its disc, centred where the picture's centre is.
  const Polygon face(level.paths[2].outline);
  // The radius of 23 becomes about 1.6 world units, so the area is close to 8.
  EXPECT_NEAR(face.Area(), std::numbers::pi * std::pow(23 * kWorldPerSvg, 2), 0.02);
  EXPECT_TRUE(face.Contains({0, 0}));
  EXPECT_NEAR(level.paths[2].sprite->position.x, 0, 0.02);
  EXPECT_NEAR(level.paths[2].sprite->position.y, 0, 0.02);
  // The mouth lies below the centre: y points up in the game.
  EXPECT_LT(level.paths[3].sprite->position.y, -0.4);
  EXPECT_LT(level.paths[3].camera.Position.y, level.paths[2].camera.Position.y);
}

// Shapes too small to draw become sprites in some path's toEnableOnFinish list. The dot's centre
// is 3 units below the mouth line. The highlight is 18.4 units from the face's centre, inside its
// radius of 23, and belongs to the face area although the face line passes less than 5 units away.
TEST_F(ImporterTest, SmallShapesWaitForTheirNearestPath) {
  const LevelFile level = ImportFace(false);
  ASSERT_EQ(level.paths.size(), 4u);
  // The black dot below the mouth belongs to the mouth line, the tiny highlight to the face it lies on.
  EXPECT_TRUE(level.paths[0].toEnableOnFinish.empty());
  ASSERT_EQ(level.paths[1].toEnableOnFinish.size(), 1u);
  ASSERT_EQ(level.paths[2].toEnableOnFinish.size(), 1u);
  EXPECT_TRUE(level.paths[3].toEnableOnFinish.empty());
  const SpriteRecord& dot = level.paths[1].toEnableOnFinish[0];
  EXPECT_NEAR(dot.position.x, 0, 0.01);
  // The dot's centre at y = 47 is 11 units below 36, and the sign flips because y points up in the
  // level.
  EXPECT_NEAR(dot.position.y, -11 * kWorldPerSvg, 0.01);
  // The highlight's white is a colour of the picture that no area has: a main colour.
  ASSERT_EQ(level.mainColors.size(), 1u);
  EXPECT_EQ(level.mainColors[0], (Color{1, 1, 1, 1}));
}

// A path's colour is kept in its record, so its image has to be pure white. A detail's image
// carries the colour itself. Both shapes tested are discs, so the centre pixel is well inside
// them.
TEST_F(ImporterTest, PathSpritesAreWhiteMasksAndDetailsKeepTheirColours) {
  const LevelFile level = ImportFace(false);
  ASSERT_EQ(level.paths.size(), 4u);
  const Pixel face = CenterPixel(_folder / "out" / level.paths[2].sprite->image);
  EXPECT_EQ(face.r, 255);
  EXPECT_EQ(face.g, 255);
  EXPECT_EQ(face.b, 255);
  EXPECT_EQ(face.a, 255);
  const Pixel dot = CenterPixel(_folder / "out" / level.paths[1].toEnableOnFinish.at(0).image);
  // Channels are never negative, so a zero sum means all three are zero. A transparent pixel would
  // pass that too, hence the separate alpha check.
  EXPECT_EQ(dot.r + dot.g + dot.b, 0);
  EXPECT_EQ(dot.a, 255);
  // The image's size in world units matches the disc's (46 units across plus a small margin).
  cairo_surface_t* surface =
      cairo_image_surface_create_from_png((_folder / "out" / level.paths[2].sprite->image).c_str());
  // Pixels divided by pixels per unit give the width in world units, here 46 * 5 / 72, about 3.19.
  const double worldWidth =
      cairo_image_surface_get_width(surface) / double{level.paths[2].sprite->pixelsPerUnit};
  cairo_surface_destroy(surface);
  EXPECT_NEAR(worldWidth, 46 * kWorldPerSvg, 0.05);
}

// The five colours passed in are the palette to choose from. The first and third are exactly the
// face's and the mouth's own, so neither may come back among the additional colours.
TEST_F(ImporterTest, PaletteOffersOnlyClearlyWrongColours) {
  const ImportOutcome outcome = ImportSvgFile(
      _folder / "in" / "face.svg",
      {{false,
        {{0xfc, 0xea, 0x2b}, {0xf1, 0xb3, 0x1c}, {0xea, 0x5a, 0x47}, {0x92, 0xd3, 0xf5}, {0x61, 0xb2, 0xe4}}},
       _folder / "out"});
  ASSERT_EQ(outcome.error, "");
  const LevelFileResult loaded = LoadLevelFile(_folder / "out" / "face.json");
  ASSERT_TRUE(loaded.level) << loaded.error;
  // The picture's own yellow and red are not offered again; orange and the blues are.
  const std::vector<Color>& offered = loaded.level->additionalColors;
  // Without this check an empty offer would pass the loop below with nothing compared.
  ASSERT_FALSE(offered.empty());
  for (const Color color : offered) {
    EXPECT_EQ(color.a, 1);
    for (const PathRecord& path : loaded.level->paths) EXPECT_FALSE(color == path.color);
  }
}

// In a large picture the zoom to each path is stored in levelTransform, while the camera keeps its
// default size. The same highlight that was a detail in the small picture is now drawn 24 / 5
// times bigger and becomes the fifth path, so the face no longer has anything to enable on finish.
TEST_F(ImporterTest, LargePicturesFrameEachPathWithTheLevelRoot) {
  const LevelFile level = ImportFace(true);
  EXPECT_TRUE(level.largeLevel);
  // Zoomed in on, the highlight is large enough to colour: an area of its own after the face and mouth.
  ASSERT_EQ(level.paths.size(), 5u);
  EXPECT_FALSE(level.paths[4].isBorder);
  EXPECT_TRUE(level.paths[2].toEnableOnFinish.empty());
  for (const PathRecord& path : level.paths) {
    EXPECT_GE(path.levelTransform.LocalScale.x, 0.5f);
    // Both axes must scale alike, or the picture would be distorted while zoomed.
    EXPECT_EQ(path.levelTransform.LocalScale.x, path.levelTransform.LocalScale.y);
    EXPECT_EQ(path.camera.Size, CameraTransitionData{}.Size);  // the camera stays at its default view
  }
  // The mouth is zoomed in further than the whole face.
  EXPECT_GT(level.paths[3].levelTransform.LocalScale.x, level.paths[2].levelTransform.LocalScale.x);
  // A large picture is bigger: 24 world units across.
  EXPECT_NEAR(level.paths[0].lineWidth, 2 * 24.0 / 72, 1e-3);
}

// Default options name no output folder. The conversion still runs and reports its errors, but no
// files are made.
TEST_F(ImporterTest, DryRunWritesNothing) {
  const ImportOutcome outcome = ImportSvgFile(_folder / "in" / "face.svg", {});
  EXPECT_EQ(outcome.error, "");
  EXPECT_FALSE(fs::exists(_folder / "out"));
}

// Each refusal comes back as an error text in the outcome. The link points to the valid face
// picture, so being a link is the sole reason to refuse it.
TEST_F(ImporterTest, RefusesFilesItMustNotRead) {
  const fs::path link = _folder / "in" / "link.svg";
  fs::create_symlink(_folder / "in" / "face.svg", link);
  EXPECT_THAT(ImportSvgFile(link, {}).error, HasSubstr("symbolic link"));
  // 5 << 20 is 5 MiB of spaces. That is no SVG either, yet the error must be about the size.
  WriteFile(_folder / "in" / "big.svg", std::string(5 << 20, ' '));
  EXPECT_THAT(ImportSvgFile(_folder / "in" / "big.svg", {}).error, HasSubstr("larger than 4 MiB"));
  EXPECT_THAT(ImportSvgFile(_folder / "in" / "missing.svg", {}).error, HasSubstr("cannot be opened"));
  fs::create_directories(_folder / "in" / "folder.svg");
  EXPECT_THAT(ImportSvgFile(_folder / "in" / "folder.svg", {}).error, HasSubstr("not a regular file"));
}

// The id is the file name without folder and extension, with its case kept and the extension
// matched in either case. A space, a non-ASCII letter or a 65th character gives no id, since the
// name is refused and not altered to fit.
TEST_F(ImporterTest, LevelIdComesFromTheFileName) {
  EXPECT_EQ(LevelIdFor("a/1F600-1F3FB.svg"), "1F600-1F3FB");
  EXPECT_EQ(LevelIdFor("snake_case.SVG"), "snake_case");
  EXPECT_EQ(LevelIdFor("two words.svg"), std::nullopt);
  EXPECT_EQ(LevelIdFor("caf\xc3\xa9.svg"), std::nullopt);
  EXPECT_EQ(LevelIdFor(std::string(64, 'a') + ".svg"), std::string(64, 'a'));
  EXPECT_EQ(LevelIdFor(std::string(65, 'a') + ".svg"), std::nullopt);
  // The content is the valid face, so the error can come from the name alone.
  WriteFile(_folder / "in" / "two words.svg", kFace);
  EXPECT_THAT(ImportSvgFile(_folder / "in" / "two words.svg", {}).error, HasSubstr("gives no level id"));
}

// The one circle has a radius of 0.5 and is too small to be a path. With no path there is nothing
// for it to wait on either, so the conversion fails with a message and leaves converted empty.
TEST(ConvertSvgText, RefusesPicturesWithNothingToPlay) {
  const ConvertResult result = ConvertSvgText(
      R"(<svg viewBox="0 0 72 72"><g id="color"><circle cx="5" cy="5" r="0.5" fill="#f00"/></g></svg>)",
      "dot", {});
  EXPECT_FALSE(result.converted);
  EXPECT_THAT(result.error, HasSubstr("nothing to draw"));
}

// The green square's stroke matches its fill and is merged into the area. The second square has no
// fill and a white stroke, so it gives a line and no area. That makes two paths, with the line
// first as usual, even though its square comes later in the SVG.
TEST(ConvertSvgText, ColourStrokeInTheFillsColourWidensTheAreaInsteadOfDrawingALine) {
  const ConvertResult result = ConvertSvgText(
      R"(<svg viewBox="0 0 72 72"><g id="color">
           <rect x="10" y="10" width="40" height="40" fill="#5c9e31" stroke="#5c9e31" stroke-width="2"/>
           <rect x="20" y="20" width="20" height="20" fill="none" stroke="#fff" stroke-width="2"/>
         </g></svg>)",
      "squares", {});
  ASSERT_TRUE(result.converted) << result.error;
  const std::vector<PathRecord>& paths = result.converted->level.paths;
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_TRUE(paths[0].isBorder);  // the white line
  EXPECT_EQ(paths[0].color, (Color{1, 1, 1, 1}));
  EXPECT_FALSE(paths[1].isBorder);
}

// The search goes into real subfolders, takes the extension in either case and returns the files
// in path order. The linked folder is not entered, so d.svg is not found through it. The linked
// file e.svg is listed, but importing it then fails.
TEST(Batch, FindsSvgFilesWithoutEnteringLinkedFolders) {
  pb::testing::TempFolder folder("pb-level-import-batch");
  WriteFile(folder / "a.svg", kFace);
  WriteFile(folder / "sub" / "B.SVG", kFace);
  WriteFile(folder / "notes.txt", "x");
  fs::create_directories(folder / "elsewhere");
  WriteFile(folder / "elsewhere" / "c.svg", kFace);
  pb::testing::TempFolder outside("pb-level-import-outside");
  WriteFile(outside / "d.svg", kFace);
  fs::create_directory_symlink(outside.Path(), folder / "linked");
  fs::create_symlink(outside / "d.svg", folder / "e.svg");
  const FoundFiles found = FindSvgFiles(folder.Path());
  ASSERT_EQ(found.error, "");
  EXPECT_EQ(found.files, (std::vector<fs::path>{folder / "a.svg", folder / "e.svg",
                                                folder / "elsewhere" / "c.svg", folder / "sub" / "B.SVG"}));
  // Outcomes line up with the input files by index, and the refused link does not stop the files
  // after it.
  const std::vector<ImportOutcome> outcomes = ImportAll(found.files, {}, 3);
  ASSERT_EQ(outcomes.size(), 4u);
  EXPECT_EQ(outcomes[0].error, "");
  EXPECT_THAT(outcomes[1].error, HasSubstr("symbolic link"));
  EXPECT_EQ(outcomes[2].error, "");
  EXPECT_EQ(outcomes[3].error, "");
  // Handing over a file where a folder is expected is an error, not an empty result.
  EXPECT_NE(FindSvgFiles(folder / "a.svg").error, "");
}

// The id ignores the folder, so both files would be written as face.json in the same output
// folder. The first in the list keeps the id and the second is refused, so it cannot overwrite the
// first.
TEST(Batch, RefusesASecondFileWithTheSameId) {
  pb::testing::TempFolder folder("pb-level-import-ids");
  WriteFile(folder / "one" / "face.svg", kFace);
  WriteFile(folder / "two" / "face.svg", kFace);
  const std::vector<ImportOutcome> outcomes =
      ImportAll({folder / "one" / "face.svg", folder / "two" / "face.svg"}, {{}, folder / "out"}, 2);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].error, "");
  EXPECT_THAT(outcomes[1].error, HasSubstr("same level id as"));
}

}  // namespace
}  // namespace pb::level_import
