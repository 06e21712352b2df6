/*
 * Feeds level texts to ParseLevelFile and level files to LoadLevelFile, then checks either the
 * parsed fields or the exact error. Most rejection tests start from one small sound level and
 * spoil a single thing in it, so the error can name only that. Parsing judges the text alone;
 * loading also looks at the images the level names, so those tests write real files, links and PNG
 * headers into a temporary folder. The error texts are compared in full wherever they don't depend
 * on the machine, which makes their wording and the order of the checks part of what is kept.
 */
#include "content/level_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace pb {
namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// The smallest sound level: a border path and a colouring path.
Json MinimalLevel() {
  // Parsed anew on each call, so a test may change its copy freely. Path 0 is the border and path
  // 1 the colouring path; the indices in the expected errors rely on that order.
  return Json::parse(R"({
    "format": "pencilbox-level", "version": 1, "id": "test",
    "paths": [
      {"isBorder": true, "color": "#000000", "points": [[0, 0], [1, 0], [2, 0], [3, 0]]},
      {"isBorder": false, "color": "#FF0000", "points": [[0, 0], [1, 1], [2, 1], [3, 0]]}
    ]})");
}

// Makes points whose coordinates are all in range, with x running from 0 to 0.99 and starting over
// every 100 points. Whatever is wrong with such a list is then its length alone.
Json Points(std::size_t count) {
  Json points = Json::array();
  for (std::size_t i = 0; i < count; ++i) points.push_back({static_cast<double>(i % 100) * 0.01, 0.5});
  return points;
}

// One way to spoil the minimal level and the error it must cause. The change gets the whole
// document and may even replace it, as the first row does.
struct MalformedLevel {
  const char* label;
  std::function<void(Json&)> change;
  std::string fault;  // the error after "level file test.json: "
};

void PrintTo(const MalformedLevel& level, std::ostream* out) { *out << level.label; }

class MalformedLevelTest : public ::testing::TestWithParam<MalformedLevel> {};

// The changed document is written back to text, so it goes through the same parser as a real file.
// The error is compared whole, so a second message or a different path to the field would fail.
TEST_P(MalformedLevelTest, IsRejectedNamingTheFault) {
  Json level = MinimalLevel();
  GetParam().change(level);
  const LevelFileResult result = ParseLevelFile(level.dump(), "test.json");
  EXPECT_FALSE(result.level.has_value());
  EXPECT_EQ(result.error, "level file test.json: " + GetParam().fault);
}

// Each label also becomes a test name, so it must be unique and consist of letters and digits. Two
// rows of points are less plain than they look: 1 point fits 3n+1 with n = 0 but has no segment,
// and 20002 is 3 x 6667 + 1, so only the limit of 20000 rejects it.
const MalformedLevel kMalformedLevels[] = {
    {"TopLevelArray", [](Json& j) { j = Json::array({1}); },
     "expected a JSON object at the top level, got an array"},
    {"MissingFormat", [](Json& j) { j.erase("format"); }, "missing required field \"format\""},
    {"ListFormat", [](Json& j) { j["format"] = "pencilbox-level-list"; },
     "format: expected \"pencilbox-level\", got \"pencilbox-level-list\""},
    {"MissingVersion", [](Json& j) { j.erase("version"); }, "missing required field \"version\""},
    {"NewerVersion", [](Json& j) { j["version"] = 2; },
     "version: unsupported version 2 (this game reads version 1)"},
    {"NewerVersionWithNewFields",
     [](Json& j) {
       // Both the version and the extra field are wrong here, and the version must be the one
       // reported: it is checked before unknown fields, so a newer file isn't blamed for fields
       // its own version may well have.
       j["version"] = 3;
       j["shading"] = true;
     },
     "version: unsupported version 3 (this game reads version 1)"},
    {"VersionAsText", [](Json& j) { j["version"] = "1"; }, "version: expected an integer, got \"1\""},
    {"UnknownRootField", [](Json& j) { j["colour"] = "#FFFFFF"; }, "unknown field \"colour\""},
    {"MissingId", [](Json& j) { j.erase("id"); }, "missing required field \"id\""},
    {"IdWithSpace", [](Json& j) { j["id"] = "my house"; },
     "id: expected 1 to 64 letters, digits, '-' or '_', got \"my house\""},
    {"AutoModeAsText", [](Json& j) { j["hasAutoMode"] = "yes"; },
     "hasAutoMode: expected true or false, got \"yes\""},
    {"AutoModeAsNumber", [](Json& j) { j["largeLevel"] = 1; }, "largeLevel: expected true or false, got 1"},
    {"ZeroLevelSpeed", [](Json& j) { j["levelSpeed"] = 0; },
     "levelSpeed: expected a number in (0, 100], got 0"},
    {"HugeLevelSpeed", [](Json& j) { j["levelSpeed"] = 1e300; },
     "levelSpeed: expected a number in (0, 100], got 1e+300"},
    {"ExerciseTextAsNumber",
     [](Json& j) {
       // In nlohmann/json a braced list of pairs that each start with a string becomes an object,
       // hence the double braces: this is {"text": 3}, not an array.
       j["exercise"] = {{"text", 3}};
     },
     "exercise.text: expected a string, got 3"},
    {"ExerciseImageOutside",
     [](Json& j) {
       j["exercise"] = {{"image", "../a.png"}};
     },
     "exercise.image: expected a relative file name inside the level's folder, got \"../a.png\""},
    {"PaletteNamedColour",
     [](Json& j) {
       // Two plain strings aren't pairs, so this becomes an array. The first entry is valid, and
       // the error has to point at index 1.
       j["mainColors"] = {"#FFFFFF", "red"};
     },
     "mainColors[1]: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
    {"PaletteNotAList", [](Json& j) { j["additionalColors"] = "#FFFFFF"; },
     "additionalColors: expected an array, got \"#FFFFFF\""},
    {"FramingScaleZero",
     [](Json& j) {
       j["defaultFraming"] = {{"localScale", {0, 0, 0}}};
     },
     "defaultFraming.localScale[0]: expected a number in [0.1, 100], got 0"},
    {"MissingPaths", [](Json& j) { j.erase("paths"); }, "missing required field \"paths\""},
    {"NoPaths", [](Json& j) { j["paths"] = Json::array(); }, "paths: a level needs at least one path"},
    {"TooManyPaths",
     [](Json& j) {
       // Copied first, because the next statement replaces the array it comes from.
       const Json path = j["paths"][0];
       j["paths"] = Json::array();
       // One more than the limit of 2000. The paths themselves are sound, so only their number can
       // be rejected.
       for (int i = 0; i < 2001; ++i) j["paths"].push_back(path);
     },
     "paths: at most 2000 entries allowed, got 2001"},
    {"PathNotAnObject", [](Json& j) { j["paths"][1] = Json::array(); },
     "paths[1]: expected an object, got an array"},
    {"UnknownPathField", [](Json& j) { j["paths"][1]["colour"] = "#FFFFFF"; },
     "paths[1]: unknown field \"colour\""},
    {"MissingIsBorder", [](Json& j) { j["paths"][1].erase("isBorder"); },
     "paths[1]: missing required field \"isBorder\""},
    {"MissingColor", [](Json& j) { j["paths"][0].erase("color"); },
     "paths[0]: missing required field \"color\""},
    {"NamedColour", [](Json& j) { j["paths"][1]["color"] = "red"; },
     "paths[1].color: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
    {"ShortColour", [](Json& j) { j["paths"][1]["color"] = "#FF000"; },
     "paths[1].color: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"#FF000\""},
    {"NonHexColour", [](Json& j) { j["paths"][1]["color"] = "#GG0000"; },
     "paths[1].color: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"#GG0000\""},
    {"ColourAsNumbers",
     [](Json& j) {
       j["paths"][1]["color"] = {1, 0, 0};
     },
     "paths[1].color: expected \"#RRGGBB\" or \"#RRGGBBAA\", got an array"},
    {"NegativeSpeed", [](Json& j) { j["paths"][0]["speed"] = -1; },
     "paths[0].speed: expected a number in (0, 1000], got -1"},
    {"ZeroLineWidth", [](Json& j) { j["paths"][0]["lineWidth"] = 0; },
     "paths[0].lineWidth: expected a number in (0, 100], got 0"},
    {"MissingPoints", [](Json& j) { j["paths"][0].erase("points"); },
     "paths[0]: missing required field \"points\""},
    {"SingleAnchor", [](Json& j) { j["paths"][0]["points"] = Points(1); },
     "paths[0].points: expected 3n+1 points (anchor, control, control, anchor, ...), got 1"},
    {"IncompleteSegment", [](Json& j) { j["paths"][0]["points"] = Points(5); },
     "paths[0].points: expected 3n+1 points (anchor, control, control, anchor, ...), got 5"},
    {"TooManyPoints", [](Json& j) { j["paths"][0]["points"] = Points(20002); },
     "paths[0].points: at most 20000 entries allowed, got 20002"},
    {"PointWithOneNumber", [](Json& j) { j["paths"][0]["points"][2] = {1}; },
     "paths[0].points[2]: expected [x, y], got an array"},
    {"PointWithText",
     [](Json& j) {
       // The error carries both indices: [2] is the point and [1] its y coordinate, the one given
       // as text.
       j["paths"][0]["points"][2] = {1, "2"};
     },
     "paths[0].points[2][1]: expected a number, got \"2\""},
    {"PointFarAway",
     [](Json& j) {
       // Beyond the limit of 10000 on x, while y is fine, so the error ends in [0].
       j["paths"][0]["points"][3] = {20000, 0};
     },
     "paths[0].points[3][0]: expected a number in [-10000, 10000], got 20000"},
    {"ClosedPathThatDoesNotClose", [](Json& j) { j["paths"][0]["closed"] = true; },
     "paths[0].points: a closed path must end on its first point"},
    {"OutlineOnBorder",
     [](Json& j) {
       // Three points would do for an outline, so the rejection comes from the path being a border
       // and not from the shape.
       j["paths"][0]["outline"] = {{0, 0}, {1, 0}, {0, 1}};
     },
     "paths[0].outline: only colouring paths (isBorder false) have an outline"},
    {"OutlineOfTwoPoints",
     [](Json& j) {
       j["paths"][1]["outline"] = {{0, 0}, {1, 0}};
     },
     "paths[1].outline: expected at least 3 points, got 2"},
    {"FenceOnBorder",
     [](Json& j) {
       j["paths"][0]["fenceOutline"] = {{0, 0}, {1, 0}, {0, 1}};
     },
     "paths[0].fenceOutline: only colouring paths (isBorder false) have an outline"},
    {"CurveStartingLate",
     [](Json& j) {
       j["paths"][0]["progressCurve"] = {{0.5, 0}, {1, 1}};
     },
     "paths[0].progressCurve[0]: the first key must be at time 0"},
    {"CurveGoingBack",
     [](Json& j) {
       // Equal times are refused as well as falling ones: the third key repeats 0.5.
       j["paths"][0]["progressCurve"] = {{0, 0}, {0.5, 0.5}, {0.5, 1}};
     },
     "paths[0].progressCurve[2]: times must increase"},
    {"CurveBeyondTheEnd",
     [](Json& j) {
       // The time 1 is allowed and the value 1.5 is not; index [1][1] is the value of the second
       // key.
       j["paths"][0]["progressCurve"] = {{0, 0}, {1, 1.5}};
     },
     "paths[0].progressCurve[1][1]: expected a number in [0, 1], got 1.5"},
    {"SpriteWithoutImage",
     [](Json& j) {
       // The position is given only to make the sprite non-empty; the image is the one field a
       // sprite can't do without.
       j["paths"][1]["sprite"] = {{"position", {0, 0}}};
     },
     "paths[1].sprite: missing required field \"image\""},
    {"SpriteAbsolute",
     [](Json& j) {
       j["paths"][1]["sprite"] = {{"image", "/tmp/a.png"}};
     },
     "paths[1].sprite.image: expected a relative file name inside the level's folder, got \"/tmp/a.png\""},
    {"SpriteThroughParent",
     [](Json& j) {
       // Starts inside the folder and climbs out later, so looking at the beginning of the name
       // wouldn't be enough.
       j["paths"][1]["sprite"] = {{"image", "art/../../a.png"}};
     },
     "paths[1].sprite.image: expected a relative file name inside the level's folder, got "
     "\"art/../../a.png\""},
    {"SpriteWithBackslash",
     [](Json& j) {
       // The name holds a single backslash. The error quotes it in JSON style, which doubles it,
       // and the C++ literal doubles it once more, hence four in the expected text.
       j["paths"][1]["sprite"] = {{"image", "art\\a.png"}};
     },
     "paths[1].sprite.image: expected a relative file name inside the level's folder, got \"art\\\\a.png\""},
    {"SpriteNotPng",
     [](Json& j) {
       j["paths"][1]["sprite"] = {{"image", "a.jpg"}};
     },
     "paths[1].sprite.image: expected a .png file name, got \"a.jpg\""},
    {"SpriteZeroPixelsPerUnit",
     [](Json& j) {
       j["paths"][1]["sprite"] = {{"image", "a.png"}, {"pixelsPerUnit", 0}};
     },
     "paths[1].sprite.pixelsPerUnit: expected a number in (0, 10000], got 0"},
    {"CameraSizeZero",
     [](Json& j) {
       j["paths"][0]["camera"] = {{"size", 0}};
     },
     "paths[0].camera.size: expected a number in (0, 1000], got 0"},
    {"CameraTooFast",
     [](Json& j) {
       j["paths"][0]["camera"] = {{"transitionSpeed", 2}};
     },
     "paths[0].camera.transitionSpeed: expected a number in (0, 1], got 2"},
    {"PencilRotationNotUnit",
     [](Json& j) {
       // All four numbers are finite and plausible; only the length of 0.5 is wrong. A length
       // close to 1 is accepted, as the test of range edges shows with 1.009.
       j["paths"][0]["startPencil"] = {{"rotation", {0, 0, 0, 0.5}}};
     },
     "paths[0].startPencil.rotation: expected a unit quaternion [x, y, z, w], got one of length 0.5"},
    {"PencilPositionOfTwo",
     [](Json& j) {
       j["paths"][0]["startPencil"] = {{"position", {1, 2}}};
     },
     "paths[0].startPencil.position: expected [x, y, z], got an array"},
    {"NegativeSpreading", [](Json& j) { j["paths"][1]["additionalSpreadingPower"] = -0.5; },
     "paths[1].additionalSpreadingPower: expected a number in [0, 100], got -0.5"},
    {"FramingSpeedZero",
     [](Json& j) {
       j["paths"][1]["levelTransform"] = {{"speed", 0}};
     },
     "paths[1].levelTransform.speed: expected a number in (0, 10], got 0"},
    {"FinishDetailWithoutImage",
     [](Json& j) {
       // The first detail is sound and the second is an empty object, so the error must name entry
       // 1 of the list.
       j["paths"][1]["toEnableOnFinish"] = {{{"image", "a.png"}}, Json::object()};
     },
     "paths[1].toEnableOnFinish[1]: missing required field \"image\""},
    {"NameTooLong", [](Json& j) { j["paths"][0]["name"] = std::string(129, 'a'); },
     "paths[0].name: longer than 128 bytes"},
};

INSTANTIATE_TEST_SUITE_P(LevelFile, MalformedLevelTest, ::testing::ValuesIn(kMalformedLevels),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

// Whole texts instead of changes to a JSON value, for input that can't be built as one: cut off,
// badly encoded or nested too deeply.
struct BrokenText {
  const char* label;
  std::string text;
  std::string fault;
};

void PrintTo(const BrokenText& text, std::ostream* out) { *out << text.label; }

class BrokenLevelTextTest : public ::testing::TestWithParam<BrokenText> {};

// The file name is repeated in the error exactly as it was passed in, folders included; nothing is
// read from disk here.
TEST_P(BrokenLevelTextTest, IsRejectedNamingTheFault) {
  const LevelFileResult result = ParseLevelFile(GetParam().text, "levels/classic/house.json");
  EXPECT_FALSE(result.level.has_value());
  EXPECT_EQ(result.error, "level file levels/classic/house.json: " + GetParam().fault);
}

// Positions count from 1 and may lie one past the end: the truncated text has 35 characters and
// fails at column 36. Nesting is limited to 32 levels, which the six nested arrays of the last row
// don't reach, so they are reported as a wrong shape. Brackets inside a string don't count as
// nesting. That row also shows that long values are shortened: of its 40 brackets 34 are quoted,
// followed by three dots.
INSTANTIATE_TEST_SUITE_P(
    LevelFile, BrokenLevelTextTest,
    ::testing::Values(
        BrokenText{"Empty", "", "not valid JSON (line 1, column 1)"},
        BrokenText{"Truncated", R"({"format": "pencilbox-level", "vers)",
                   "not valid JSON (line 1, column 36)"},
        BrokenText{"TrailingComma", "{\n  \"format\": \"pencilbox-level\",\n}",
                   "not valid JSON (line 3, column 1)"},
        BrokenText{"NumberTooLargeForJson", R"({"format": "pencilbox-level", "version": 1e999})",
                   "not valid JSON (a number is out of range)"},
        BrokenText{"BadUtf8", "{\"id\": \"\xff\"}", "not valid JSON (line 1, column 9)"},
        BrokenText{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'),
                   "nested deeper than 32 levels"},
        BrokenText{"DeepNestingInsideAPath",
                   R"({"format": "pencilbox-level", "version": 1, "id": "x", "paths": [)" +
                       std::string(50000, '[') + std::string(50000, ']') + "]}",
                   "nested deeper than 32 levels"},
        BrokenText{
            "BracketsInsideStringsDoNotNest",
            R"({"format": "pencilbox-level", "version": 1, "id": "\")" + std::string(40, '[') + "\"}",
            "id: expected 1 to 64 letters, digits, '-' or '_', got \"\\\"" + std::string(34, '[') + "..."},
        BrokenText{"ModerateNestingIsAShapeFault",
                   R"({"format": "pencilbox-level", "version": 1, "id": "x", "paths": [[[[[[]]]]]]})",
                   "paths[0]: expected an object, got an array"}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// Every field set to a value other than its default, so that a field dropped or swapped shows.
constexpr const char* kFullLevel = R"({
  "format": "pencilbox-level", "version": 1, "id": "full-level_2",
  "hasAutoMode": true, "largeLevel": true, "levelSpeed": 1.5,
  "exercise": {"text": "Colour the kite", "image": "exercise.png"},
  "mainColors": ["#336699", "#33669980"], "additionalColors": ["#FFFFFF"],
  "defaultFraming": {"localPosition": [0, 1, 0], "localScale": [0.5, 0.5, 0.5], "speed": 0.25},
  "paths": [
    {"name": "frame", "isBorder": true, "color": "#102030", "speed": 2, "closed": true, "lineWidth": 0.25,
     "points": [[0, 0], [1, 0], [1, 1], [0, 1], [-1, 1], [-1, 0], [0, 0]],
     "sprite": {"image": "art/frame.png", "position": [0.5, -0.5], "pixelsPerUnit": 200},
     "progressCurve": [[0, 0], [0.5, 0.75], [1, 1]],
     "pencilTransitionSpeed": 0.5,
     "camera": {"position": [1, 2, 0], "size": 3, "transitionSpeed": 0.5},
     "dontSetCameraToDefault": true,
     "startPencil": {"position": [3, -2, 0], "rotation": [0, 0, 0.7071068, 0.7071068], "scale": [2, 2, 1]},
     "additionalSpreadingPower": 0.75,
     "levelTransform": {"localPosition": [-1, 0.5, 0], "localScale": [2, 2, 1], "speed": 0.5},
     "toEnableOnFinish": [{"image": "tail.png", "position": [0, -2]}, {"image": "bow.png", "pixelsPerUnit": 50}]},
    {"isBorder": false, "color": "#00FF00", "points": [[0, 0], [0.25, 0.25], [0.5, 0.25], [0.75, 0]],
     "outline": [[0, 0], [1, 0], [1, 1], [0, 1]], "fenceOutline": [[0, 0], [2, 0], [0, 2]]}
  ]})";

// Channels are given as the two-digit hex values of the file and compared after division by 255,
// so 0x80 stands for about 0.502 and not 0.5.
void ExpectColor(const Color& actual, int r, int g, int b, int a) {
  EXPECT_FLOAT_EQ(actual.r, static_cast<float>(r) / 255.0f);
  EXPECT_FLOAT_EQ(actual.g, static_cast<float>(g) / 255.0f);
  EXPECT_FLOAT_EQ(actual.b, static_cast<float>(b) / 255.0f);
  EXPECT_FLOAT_EQ(actual.a, static_cast<float>(a) / 255.0f);
}

TEST(LevelFile, FullExampleKeepsEveryField) {
  const LevelFileResult result = ParseLevelFile(kFullLevel, "full.json");
  // Must be an ASSERT: the next lines read through the optional, which is only allowed when it
  // holds a level.
  ASSERT_TRUE(result.level.has_value()) << result.error;
  EXPECT_TRUE(result.error.empty());
  const LevelFile& level = *result.level;
  EXPECT_EQ(level.version, 1);
  EXPECT_EQ(level.id, "full-level_2");
  EXPECT_TRUE(level.hasAutoMode);
  EXPECT_TRUE(level.largeLevel);
  EXPECT_FLOAT_EQ(level.levelSpeed, 1.5f);
  EXPECT_EQ(level.exercise.text, "Colour the kite");
  EXPECT_EQ(level.exercise.image, "exercise.png");
  ASSERT_EQ(level.mainColors.size(), 2u);
  // The six-digit form has no alpha and must come out fully opaque; the eight-digit one takes it
  // from the last two digits.
  ExpectColor(level.mainColors[0], 0x33, 0x66, 0x99, 0xFF);
  ExpectColor(level.mainColors[1], 0x33, 0x66, 0x99, 0x80);
  ASSERT_EQ(level.additionalColors.size(), 1u);
  EXPECT_EQ(level.additionalColors[0], Color::White());
  EXPECT_EQ(level.defaultFraming.LocalPosition, (Vec3{0, 1, 0}));
  EXPECT_EQ(level.defaultFraming.LocalScale, (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(level.defaultFraming.Speed, 0.25f);
  // The sizes are asserted before any element is read, so a dropped entry ends the test instead of
  // reading past the vector.
  ASSERT_EQ(level.paths.size(), 2u);

  const PathRecord& frame = level.paths[0];
  EXPECT_EQ(frame.name, "frame");
  EXPECT_TRUE(frame.isBorder);
  ExpectColor(frame.color, 0x10, 0x20, 0x30, 0xFF);
  EXPECT_FLOAT_EQ(frame.speed, 2);
  EXPECT_EQ(frame.points, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}}));
  EXPECT_TRUE(frame.closed);
  EXPECT_FLOAT_EQ(frame.lineWidth, 0.25f);
  ASSERT_TRUE(frame.sprite.has_value());
  EXPECT_EQ(frame.sprite->image, "art/frame.png");
  EXPECT_EQ(frame.sprite->position, (Vec2{0.5f, -0.5f}));
  EXPECT_FLOAT_EQ(frame.sprite->pixelsPerUnit, 200);
  EXPECT_TRUE(frame.outline.empty());
  EXPECT_TRUE(frame.fenceOutline.empty());
  ASSERT_EQ(frame.progressCurve.size(), 3u);
  EXPECT_FLOAT_EQ(frame.progressCurve[1].time, 0.5f);
  EXPECT_FLOAT_EQ(frame.progressCurve[1].value, 0.75f);
  EXPECT_FLOAT_EQ(frame.progressCurve[2].time, 1);
  EXPECT_FLOAT_EQ(frame.pencilTransitionSpeed, 0.5f);
  EXPECT_EQ(frame.camera.Position, (Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(frame.camera.Size, 3);
  EXPECT_FLOAT_EQ(frame.camera.TransitionSpeed, 0.5f);
  EXPECT_TRUE(frame.dontSetCameraToDefault);
  EXPECT_EQ(frame.startPencil.Position, (Vec3{3, -2, 0}));
  // Compared with a tolerance because the rotation is brought to length 1 on reading, which may
  // change the last digits of 0.7071068.
  EXPECT_NEAR(frame.startPencil.Rotation.z, 0.7071068f, 1e-6);
  EXPECT_NEAR(frame.startPencil.Rotation.w, 0.7071068f, 1e-6);
  EXPECT_EQ(frame.startPencil.Scale, (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(frame.additionalSpreadingPower, 0.75f);
  EXPECT_EQ(frame.levelTransform.LocalPosition, (Vec3{-1, 0.5f, 0}));
  EXPECT_EQ(frame.levelTransform.LocalScale, (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(frame.levelTransform.Speed, 0.5f);
  ASSERT_EQ(frame.toEnableOnFinish.size(), 2u);
  EXPECT_EQ(frame.toEnableOnFinish[0].image, "tail.png");
  EXPECT_EQ(frame.toEnableOnFinish[0].position, (Vec2{0, -2}));
  // The first detail names no scale and gets the default of 100, while the second sets 50. This
  // shows that the default applies to each entry by itself.
  EXPECT_FLOAT_EQ(frame.toEnableOnFinish[0].pixelsPerUnit, 100);
  EXPECT_EQ(frame.toEnableOnFinish[1].image, "bow.png");
  EXPECT_FLOAT_EQ(frame.toEnableOnFinish[1].pixelsPerUnit, 50);

  const PathRecord& area = level.paths[1];
  EXPECT_FALSE(area.isBorder);
  EXPECT_EQ(area.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(area.outline, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(area.fenceOutline, (std::vector<Vec2>{{0, 0}, {2, 0}, {0, 2}}));
}

// Parses the minimal level and pins the value of each field it leaves out. Changing a default
// changes how existing files are read, so it should fail here first.
TEST(LevelFile, OmittedFieldsTakeTheirDefaults) {
  const LevelFileResult result = ParseLevelFile(MinimalLevel().dump(), "test.json");
  ASSERT_TRUE(result.level.has_value()) << result.error;
  const LevelFile& level = *result.level;
  EXPECT_FALSE(level.hasAutoMode);
  EXPECT_FALSE(level.largeLevel);
  EXPECT_FLOAT_EQ(level.levelSpeed, 1);
  EXPECT_TRUE(level.exercise.text.empty());
  EXPECT_TRUE(level.exercise.image.empty());
  EXPECT_TRUE(level.mainColors.empty());
  EXPECT_EQ(level.defaultFraming.LocalScale, (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(level.defaultFraming.Speed, 0.1f);
  // The colouring path is used because outlines are allowed only there, so an empty outline really
  // is the default and not a consequence of the path's kind.
  const PathRecord& path = level.paths[1];
  EXPECT_TRUE(path.name.empty());
  EXPECT_FLOAT_EQ(path.speed, 1);
  EXPECT_FALSE(path.closed);
  EXPECT_FLOAT_EQ(path.lineWidth, 0.1f);
  EXPECT_FALSE(path.sprite.has_value());
  EXPECT_TRUE(path.outline.empty());
  EXPECT_TRUE(path.progressCurve.empty());
  EXPECT_FLOAT_EQ(path.pencilTransitionSpeed, 0);
  EXPECT_EQ(path.camera.Position, (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(path.camera.Size, 5);
  EXPECT_FLOAT_EQ(path.camera.TransitionSpeed, 0.05f);
  EXPECT_FALSE(path.dontSetCameraToDefault);
  EXPECT_EQ(path.startPencil.Rotation, Quaternion{});
  EXPECT_EQ(path.startPencil.Scale, (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(path.additionalSpreadingPower, 0);
  EXPECT_EQ(path.levelTransform.LocalScale, (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(path.levelTransform.Speed, 0.1f);
  EXPECT_TRUE(path.toEnableOnFinish.empty());
}

TEST(LevelFile, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
  Json level = MinimalLevel();
  level["levelSpeed"] = 100;
  // The longest list that fits: 19999 is 3 x 6666 + 1, and the next valid length, 20002, is over
  // the limit of 20000.
  level["paths"][0]["points"] = Points(19999);
  // Has to follow the line above, which replaces the whole list. Both coordinate limits are
  // inclusive.
  level["paths"][0]["points"][0] = {-10000, 10000};
  level["paths"][0]["camera"] = {{"transitionSpeed", 1}};
  // Slightly longer than a unit quaternion but still accepted, and scaled back to length 1: w goes
  // in as 1.009 and comes out as 1.
  level["paths"][0]["startPencil"] = {{"rotation", {0, 0, 0, 1.009}}};
  level["paths"][1]["outline"] = {{0, 0}, {1, 0}, {0, 1}};
  // Hex digits may mix upper and lower case.
  level["paths"][1]["color"] = "#aBcDeF";
  const LevelFileResult result = ParseLevelFile(level.dump(), "edges.json");
  ASSERT_TRUE(result.level.has_value()) << result.error;
  EXPECT_EQ(result.level->paths[0].points[0], (Vec2{-10000, 10000}));
  EXPECT_FLOAT_EQ(result.level->paths[0].startPencil.Rotation.w, 1);
  ExpectColor(result.level->paths[1].color, 0xAB, 0xCD, 0xEF, 0xFF);
}

TEST(LevelFile, ClosedPathEndingOnItsStartIsAccepted) {
  Json level = MinimalLevel();
  level["paths"][0]["closed"] = true;
  // One segment whose last anchor repeats the first, which is what a closed path has to do; the
  // closed flag doesn't add the missing point by itself.
  level["paths"][0]["points"] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
  const LevelFileResult result = ParseLevelFile(level.dump(), "closed.json");
  ASSERT_TRUE(result.level.has_value()) << result.error;
  EXPECT_TRUE(result.level->paths[0].closed);
}

// Byte junk and damaged copies of a sound level: each either parses or yields one error line.
TEST(LevelFile, JunkAndDamagedTextNeverCrash) {
  // A fixed seed gives the same texts on every run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(20240517);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::string sound = kFullLevel;
  std::vector<std::string> texts;
  // Pure noise from a single byte up to 4096 bytes; these texts don't even resemble a level.
  for (std::size_t length : {1u, 7u, 64u, 4096u}) {
    std::string junk(length, '\0');
    for (char& c : junk) c = static_cast<char>(byte(random));
    texts.push_back(junk);
  }
  for (int i = 0; i < 300; ++i) {
    std::string damaged = sound;
    // The range ends at size() - 1 because both ends are included. The string still has its full
    // length here, as it is cut only after the bytes are changed.
    std::uniform_int_distribution<std::size_t> position(0, damaged.size() - 1);
    // Changes at most three bytes: a position can come up twice, and a new byte can equal the old
    // one.
    for (int flips = 0; flips < 3; ++flips) damaged[position(random)] = static_cast<char>(byte(random));
    // Every third copy is also cut short, to a length from 0 to one less than the full text.
    if (i % 3 == 0) damaged.resize(position(random));
    texts.push_back(damaged);
  }
  for (const std::string& text : texts) {
    const LevelFileResult result = ParseLevelFile(text, "junk.json");
    // A damaged text may still be a valid level, for instance when only a letter of a name
    // changed, so success is accepted. What is required is that a failure gives one line with the
    // usual beginning, even when the bad text contains line breaks.
    if (result.level) continue;
    EXPECT_THAT(result.error, StartsWith("level file junk.json: "));
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
  }
}

TEST(LevelFile, ContainedRelativePaths) {
  // The last name shows that two dots are refused only as a whole path component, not at the start
  // of a longer name.
  for (const char* name : {"a.png", "art/a.png", "a b/c-d_e.png", "..a.png"}) {
    EXPECT_TRUE(IsContainedRelativePath(name)) << name;
  }
  // Besides absolute names and parent steps, this refuses the empty name, "." components, doubled
  // or trailing slashes, backslashes, drive letters and control characters.
  for (const char* name : {"", "/a.png", "../a.png", "a/../b.png", "a/..", "./a.png", "a//b.png", "a/",
                           "a\\b.png", "C:a.png", "a\nb.png"}) {
    EXPECT_FALSE(IsContainedRelativePath(name)) << name;
  }
}

// A file that starts like a PNG of the given size; the checks read no further than the header.
void WritePngHeader(const fs::path& file, std::uint32_t width, std::uint32_t height) {
  // The eight-byte PNG signature, then the length 13 and the type of the IHDR chunk; the 13 bytes
  // are two sides of four bytes each and the five bytes added at the end.
  std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (const std::uint32_t side : {width, height}) {
    // PNG stores numbers with the highest byte first, so 4097 is written as 0, 0, 16, 1.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(side >> shift));
  }
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0});  // bit depth, colour type, compression, filter, interlace
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a test loads it. Binary mode keeps the line break bytes in the signature unchanged.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Gives each test a levels folder with one good image in it and another just outside it. Tests add
// their own files, write level.json and load it.
class LevelImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests running at the same time don't share files.
    // Leftovers of an interrupted run are removed before it is filled.
    root_ = fs::path(::testing::TempDir()) /
            ("level_images_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    folder_ = root_ / "levels";
    fs::create_directories(folder_ / "art");
    WritePngHeader(folder_ / "ok.png", 64, 32);
    WritePngHeader(root_ / "outside.png", 64, 32);
  }
  // remove_all deletes symbolic links themselves without following them, so the link that points
  // back at the root does no harm here.
  void TearDown() override { fs::remove_all(root_); }

  // Loads a level whose colouring path shows the named sprite.
  LevelFileResult LoadWithSprite(const std::string& image) {
    Json level = MinimalLevel();
    level["paths"][1]["sprite"] = {{"image", image}};
    // The same level.json is overwritten on each call, so several images can be tried in a loop.
    // The level lies in the folder against which its image names are resolved.
    const fs::path file = folder_ / "level.json";
    WriteText(file, level.dump());
    return LoadLevelFile(file);
  }

  // Uses forward slashes on every platform, the form in which the loader's errors give the file
  // name.
  std::string FileName() const { return (folder_ / "level.json").generic_string(); }

  fs::path root_;
  fs::path folder_;
};

TEST_F(LevelImagesTest, PresentPngsInsideTheFolderAreAccepted) {
  // Exactly 4096 on both sides, the largest size accepted.
  WritePngHeader(folder_ / "art" / "big.png", 4096, 4096);
  // The link's target is relative to the link's own folder, so it leads to ok.png. Links are
  // allowed as long as they end inside the level's folder.
  fs::create_symlink("ok.png", folder_ / "alias.png");
  for (const char* image : {"ok.png", "art/big.png", "alias.png"}) {
    const LevelFileResult result = LoadWithSprite(image);
    EXPECT_TRUE(result.level.has_value()) << result.error;
  }
}

TEST_F(LevelImagesTest, BadImagesAreRejectedNamingTheImage) {
  WriteText(folder_ / "text.png", "this is not an image at all");
  // Four bytes only: it begins like the signature but ends before the signature is complete.
  WriteText(folder_ / "short.png", "\x89PNG");
  // One pixel over the limit on one side is enough to be refused, whatever the other side is.
  WritePngHeader(folder_ / "wide.png", 4097, 16);
  WritePngHeader(folder_ / "tall.png", 16, 5000);
  WritePngHeader(folder_ / "empty.png", 0, 16);
  fs::create_directory(folder_ / "folder.png");
  // The name itself is harmless; only following the link shows that it leaves the folder.
  fs::create_symlink(root_ / "outside.png", folder_ / "escape.png");
  // Links a folder instead of a file, so up/outside.png leaves the level's folder without any ".."
  // in its name.
  fs::create_symlink(root_, folder_ / "up");
  // The link exists but its target doesn't, and this is reported as a missing file.
  fs::create_symlink("gone.png", folder_ / "dangling.png");
  struct Case {
    std::string image;
    std::string fault;
  };
  // The last two names are refused by their form alone, so the error is the one ParseLevelFile
  // gives and says nothing about the file, although it exists.
  const std::vector<Case> cases = {
      {"missing.png", "\"missing.png\" not found"},
      {"art/missing.png", "\"art/missing.png\" not found"},
      {"dangling.png", "\"dangling.png\" not found"},
      {"text.png", "\"text.png\" is not a PNG image"},
      {"short.png", "\"short.png\" is not a PNG image"},
      {"wide.png", "\"wide.png\" is 4097 x 16 pixels, more than 4096 x 4096"},
      {"tall.png", "\"tall.png\" is 16 x 5000 pixels, more than 4096 x 4096"},
      {"empty.png", "\"empty.png\" is not a PNG image (its header gives a zero size)"},
      {"folder.png", "\"folder.png\" is not a regular file"},
      {"escape.png", "\"escape.png\" leads outside the level's folder"},
      {"up/outside.png", "\"up/outside.png\" leads outside the level's folder"},
      {"../outside.png", "expected a relative file name inside the level's folder, got \"../outside.png\""},
      {(root_ / "outside.png").string(), "expected a relative file name inside the level's folder, got "},
  };
  for (const Case& c : cases) {
    const LevelFileResult result = LoadWithSprite(c.image);
    EXPECT_FALSE(result.level.has_value()) << c.image;
    // Compared by its beginning, because the absolute name in the last case depends on the
    // temporary folder and its expected text stops before it.
    EXPECT_THAT(result.error, StartsWith("level file " + FileName() + ": paths[1].sprite.image: " + c.fault))
        << c.image;
  }
}

TEST_F(LevelImagesTest, ExerciseAndFinishImagesAreCheckedToo) {
  Json level = MinimalLevel();
  level["exercise"] = {{"image", "ok.png"}};
  // The first detail exists and the second doesn't, so the check must go through the whole list
  // and name entry 1.
  level["paths"][0]["toEnableOnFinish"] = {{{"image", "ok.png"}}, {{"image", "lost.png"}}};
  const fs::path file = folder_ / "level.json";
  WriteText(file, level.dump());
  EXPECT_EQ(LoadLevelFile(file).error,
            "level file " + FileName() + ": paths[0].toEnableOnFinish[1].image: \"lost.png\" not found");

  // The lost finish image is still there, so two images are now missing. Only the exercise image
  // is reported: it is checked before those of the paths, and loading stops at the first error.
  level["exercise"] = {{"image", "lost.png"}};
  WriteText(file, level.dump());
  EXPECT_EQ(LoadLevelFile(file).error,
            "level file " + FileName() + ": exercise.image: \"lost.png\" not found");
}

// Covers a missing file, a folder in place of a file and a file with broken text. Errors of
// reading and of parsing begin in the same way, with the file's name.
TEST_F(LevelImagesTest, UnreadableLevelFilesAreRejected) {
  EXPECT_EQ(LoadLevelFile(folder_ / "none.json").error,
            "level file " + (folder_ / "none.json").generic_string() + ": not found");
  EXPECT_EQ(LoadLevelFile(folder_ / "art").error,
            "level file " + (folder_ / "art").generic_string() + ": not a regular file");
  // Only the beginning of the error is compared, since the positions within broken text are
  // checked by the parser tests above.
  WriteText(folder_ / "broken.json", "{\"format\": ");
  EXPECT_THAT(LoadLevelFile(folder_ / "broken.json").error,
              StartsWith("level file " + (folder_ / "broken.json").generic_string() + ": not valid JSON"));
}

}  // namespace
}  // namespace pb
