// The small pieces of the catalogue: level ids from names, the large pictures' schedule, composed scenes
// and the complexity order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/level-catalog/complexity.h"
#include "tools/level-catalog/large_schedule.h"
#include "tools/level-catalog/picture_names.h"
#include "tools/level-catalog/scene_svg.h"
#include "tools/level-import/svg_reader.h"

namespace pb::level_catalog {
namespace {

using ::testing::HasSubstr;

// Pins how LevelIdFor turns an annotation into an id: letters become lower case, a run of spaces
// or punctuation becomes one dash, and none is left at either end. Apostrophes, plain or
// typographic, vanish instead of splitting the word, so "man's shoe" gives "mans-shoe". When
// nothing usable is left, as with an empty name or a lone apostrophe, the id is the hexcode in
// lower case.
TEST(PictureNames, LevelIdsAreLowerCaseWordsJoinedByDashes) {
  const struct {
    const char* annotation;
    const char* id;
  } cases[] = {
      {"red apple", "red-apple"},
      {"T-Rex", "t-rex"},
      {"woman\xE2\x80\x99s boot", "womans-boot"},
      {"man's shoe", "mans-shoe"},
      {"  face with tears of joy!  ", "face-with-tears-of-joy"},
      {"Statue of Liberty", "statue-of-liberty"},
      {"", "1f34e"},
      {"\xE2\x80\x99", "1f34e"},
      {"a very long name that goes on and on and on beyond what a level id may hold at all",
       "a-very-long-name-that-goes-on-and-on-and-on-beyond-what-a-level"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.annotation);
    const std::string id = LevelIdFor(c.annotation, "1F34E");
    EXPECT_EQ(id, c.id);
    // The long name's expected id has 63 characters. The 64th would be a dash, so cutting at the
    // limit must not leave that dash at the end. The importer's own id rule accepts at most 64
    // characters too.
    EXPECT_LE(id.size(), 64u);
  }
}

// Of the four array entries, the bare number and the object without an annotation are dropped
// without an error, and the extra "group" key is ignored. The two complete entries remain.
TEST(PictureNames, AnnotationsAreReadByHexcodeAndOddEntriesSkipped) {
  const Annotations read = ParseAnnotations(
      R"([{"hexcode": "1F34E", "annotation": "red apple"}, 7, {"hexcode": "2764"},
          {"hexcode": "2600", "annotation": "sun", "group": "travel-places"}])");
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.byHexcode.size(), 2u);
  EXPECT_EQ(read.byHexcode.at("1F34E"), "red apple");
  EXPECT_EQ(read.byHexcode.at("2600"), "sun");
  // The top level must be an array: an object is an error even though it is valid JSON.
  EXPECT_NE(ParseAnnotations("{}").error, "");
  EXPECT_NE(ParseAnnotations("not json").error, "");
}

TEST(LargeSchedule, TwoFreeAtTheStartThenSpreadToLevelSixtyWithSomeForReward) {
  for (const int count : {3, 12, 14, 30}) {
    SCOPED_TRACE(count);
    int rewarded = 0;
    // After the two free pictures this holds 1, so the third must open above level 1 and each
    // later one strictly above its predecessor.
    int previous = 0;
    for (int i = 0; i < count; ++i) {
      const LargeOpening opening = LargeOpeningFor(i, count);
      if (i < 2) {
        EXPECT_EQ(opening.openLevel, 1);
        EXPECT_FALSE(opening.forReward);
      } else {
        EXPECT_GT(opening.openLevel, previous) << "picture " << i;
      }
      EXPECT_LE(opening.openLevel, kLastOpenLevel);
      previous = opening.openLevel;
      rewarded += opening.forReward ? 1 : 0;
    }
    EXPECT_EQ(previous, kLastOpenLevel) << "the last picture opens at level 60";
    // With three pictures just one is not free, and it has to open at the last level, so a
    // rewarded picture is demanded only of longer schedules.
    if (count >= 5) {
      EXPECT_GE(rewarded, 1);
    }
  }
}

// Each copy adds two shapes to a scene, one in the colour layer and one in the line layer. The
// corner at (10, 10) is the point whose placement is measured below.
constexpr const char* kSquare = R"(<svg id="emoji" viewBox="0 0 72 72" xmlns="http://www.w3.org/2000/svg">
  <g id="color"><rect x="10" y="10" width="52" height="52" fill="#ff0000"/></g>
  <g id="line"><rect x="10" y="10" width="52" height="52" fill="none" stroke="#000000" stroke-width="2"/></g>
</svg>)";

// The composed text is read back with ReadSvg, so the test checks where shapes land and not how
// the SVG is written. Size 72 equals the square's viewBox and keeps its scale; size 36 halves it,
// which gives 72 + 10 / 2 = 77 and 36 + 10 / 2 = 41 for the second corner.
TEST(SceneSvg, PlacesEachPictureInTheSceneAndKeepsItsLayers) {
  const SceneSvg scene = ComposeScene({{{.hexcode = "A", .x = 0, .y = 0, .size = 72}, kSquare},
                                       {{.hexcode = "B", .x = 72, .y = 36, .size = 36}, kSquare}});
  ASSERT_EQ(scene.error, "");
  const level_import::SvgReadResult read = level_import::ReadSvg(scene.text);
  ASSERT_TRUE(read.picture.has_value()) << read.error << "\n" << scene.text;
  const level_import::SvgPicture& picture = *read.picture;
  EXPECT_EQ(picture.viewBox.max.x - picture.viewBox.min.x, kSceneSide);
  // Shapes come piece by piece, colour before line, so index 2 is the second square's fill.
  ASSERT_EQ(picture.shapes.size(), 4u);
  EXPECT_EQ(picture.shapes[0].layer, level_import::Layer::kColor);
  EXPECT_EQ(picture.shapes[1].layer, level_import::Layer::kLine);
  EXPECT_EQ(picture.shapes[3].layer, level_import::Layer::kLine);
  // The second square, drawn at half size from (72, 36): its corner (10, 10) lands at (77, 41).
  const level_import::Point corner = picture.shapes[2].transform.Apply({10, 10});
  EXPECT_NEAR(corner.x, 77, 1e-9);
  EXPECT_NEAR(corner.y, 41, 1e-9);
}

// The broken texts are no XML at all, an SVG without a viewBox and one whose viewBox has zero
// width. The first piece is valid, so the message has to pick out the second by its hexcode.
TEST(SceneSvg, NamesThePictureThatIsNotAnSvg) {
  for (const char* broken : {"not xml", "<svg><rect/></svg>", R"(<svg viewBox="0 0 0 72"/>)"}) {
    SCOPED_TRACE(broken);
    const SceneSvg scene = ComposeScene({{{.hexcode = "A", .x = 0, .y = 0, .size = 72}, kSquare},
                                         {{.hexcode = "1F34E", .x = 0, .y = 0, .size = 72}, broken}});
    EXPECT_THAT(scene.error, HasSubstr("1F34E"));
  }
}

PathRecord Line(std::vector<Vec2> points) {
  PathRecord path;
  path.isBorder = true;
  path.points = std::move(points);
  return path;
}

// Points are a start followed by three per cubic, so the second line's seven points are two
// curves: (0, 0) to (0, 2), then on to (3, 2).
TEST(Complexity, CountsPathsAndMeasuresOnlyTheLinesAlongTheirCurves) {
  LevelFile level;
  level.paths.push_back(Line({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  level.paths.push_back(Line({{0, 0}, {0, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
  PathRecord area = Line({{0, 0}, {0, 100}, {0, 100}, {0, 200}});
  area.isBorder = false;  // an area's route is not a line to draw
  level.paths.push_back(area);
  const LevelComplexity complexity = ComplexityOf(level);
  EXPECT_EQ(complexity.paths, 3);
  // The first line gives 3, the second 2 and 3. The area is among the three paths, but its 200
  // units stay out of the length.
  EXPECT_NEAR(complexity.lineLength, 3 + 2 + 3, 1e-4);

  // More paths is richer whatever the lines; with as many paths, more line is richer.
  EXPECT_LT((LevelComplexity{2, 50}), (LevelComplexity{3, 1}));
  EXPECT_LT((LevelComplexity{3, 1}), (LevelComplexity{3, 2}));
}

}  // namespace
}  // namespace pb::level_catalog
