// The praise words: which word and which pop clip each finished path gets, the sparkles and the
// firework, how the word sits in the view, the words' list as the content pipeline writes it, and what
// the shipped words draw over a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/asset_loader.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/graphics_context.h"
#include "platform/render/png.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/texture_loads.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_item_fixture.h"
#include "ui/builders/nice_words_builder.h"
#include "ui/nice_words_controller.h"

namespace pb {
namespace {

// A texture of a given size that draws nothing (no graphics context in most of these tests).
class BlankTexture final : public Texture {
 public:
  BlankTexture(int width, int height) : Texture({width, height}, TextureFormat::rgba8, FilterMode::linear) {}
};

// Four words told apart by their scale: word i has 100 + i pixels per unit.
std::vector<Sprite> FourWords() {
  std::vector<Sprite> words(4);
  for (std::size_t i = 0; i < words.size(); ++i) words[i].pixelsPerUnit = 100 + static_cast<float>(i);
  return words;
}

class NiceWordsTest : public ::testing::Test, public testing::UiItemFixture {
 protected:
  ~NiceWordsTest() override { engine.DestroyAllObjects(); }

  NiceWordsController& Build(std::vector<Sprite> words) {
    return BuildNiceWords(engine.activeScene().CreateObject("NiceWords"), std::move(words));
  }
  static float Alpha(const NiceWordsController& words) { return words.niceWordSprite->color.a; }
};

TEST_F(NiceWordsTest, FourWordsAndThreeClipsTakeTurnsSoTheFifthWordIsTheFirstWithTheSecondClip) {
  NiceWordsController& words = Build(FourWords());
  ASSERT_EQ(words.clips.size(), 3u);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("word " + std::to_string(i));
    const Vec3 end{static_cast<float>(i), -1.5f, 0};
    words.ShowNiceWord(end, false);
    ASSERT_TRUE(words.niceWordSprite->sprite());
    EXPECT_EQ(words.niceWordSprite->sprite()->pixelsPerUnit, 100 + static_cast<float>(i % 4));
    EXPECT_TRUE(words.niceWordAnim->IsPlaying(words.clips[static_cast<std::size_t>(i % 3)]));
    EXPECT_EQ(words.niceWordHolder->Position(), end);
    EXPECT_EQ(words.Index(), i + 1);
    Frames(20);
  }
}

TEST_F(NiceWordsTest, EveryWordSparklesAndOnlyABorderLinesWordHasAFirework) {
  NiceWordsController& words = Build(FourWords());
  words.ShowNiceWord({}, false);
  EXPECT_TRUE(words._particleSystem->isEmitting());
  EXPECT_FALSE(words.firework->isPlaying());
  Frame();
  EXPECT_GT(words._particleSystem->particleCount(), 0);
  Frames(120);
  EXPECT_EQ(words._particleSystem->particleCount(), 0) << "the sparkles die away by themselves";

  words.ShowNiceWord({}, true);
  EXPECT_TRUE(words._particleSystem->isEmitting()) << "a second word sparkles too";
  EXPECT_TRUE(words.firework->isEmitting());
  Frame();
  EXPECT_GT(words.firework->particleCount(), 0);
  Frames(120);
  EXPECT_FALSE(words.firework->isPlaying());
}

TEST_F(NiceWordsTest, NothingShowsBeforeTheFirstWordAndEachWordPopsInAndFadesAway) {
  NiceWordsController& words = Build(FourWords());
  EXPECT_EQ(Alpha(words), 0);
  for (int word = 0; word < 3; ++word) {
    SCOPED_TRACE("word " + std::to_string(word));
    words.ShowNiceWord({}, false);
    Frames(30);
    EXPECT_EQ(Alpha(words), 1);
    const Vec3 scale = words.niceWordSprite->gameObject().transform().localScale;
    EXPECT_NEAR(scale.x, 1, 0.1f);
    EXPECT_NEAR(scale.y, 1, 0.1f);
    FramesUntil([&] { return !words.niceWordAnim->IsPlaying(); }, 120);
    EXPECT_EQ(Alpha(words), 0);
  }
}

TEST_F(NiceWordsTest, WithoutWordsThePathsStillGetTheirSparkles) {
  NiceWordsController& words = Build({});
  words.ShowNiceWord({1, 2, 0}, true);
  EXPECT_FALSE(words.niceWordSprite->sprite());
  EXPECT_TRUE(words._particleSystem->isEmitting());
  EXPECT_TRUE(words.firework->isEmitting());
  EXPECT_EQ(words.Index(), 1);
}

// A word three units wide at the art's framing, shown by a camera of the given size at the given end.
struct ViewCase {
  const char* name;
  float orthographicSize;
  Vec2 end;             // from the view's centre
  float expectedShift;  // of the word, in world units: back into the view
};
void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }

class NiceWordsViewTest : public NiceWordsTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(NiceWordsViewTest, TheWordKeepsItsSizeOnScreenAndStaysInsideTheView) {
  const ViewCase& c = GetParam();
  GameObject& cameraObject = engine.activeScene().CreateObject("Main Camera");
  const Vec3 centre{4, -2, -10};
  cameraObject.transform().localPosition = centre;
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.isMain = true;
  camera.orthographicSize = c.orthographicSize;

  Sprite wide;
  wide.texture = std::make_shared<BlankTexture>(420, 140);
  wide.pixelsPerUnit = 140;
  NiceWordsController& words = Build({wide});
  const Vec3 end{centre.x + c.end.x, centre.y + c.end.y, 0};
  words.ShowNiceWord(end, false);
  Frames(30);  // the pop has settled

  const float scale = c.orthographicSize / words.artOrthographicSize;
  EXPECT_NEAR(words.niceWordHolder->localScale.x, scale, 1e-5f);
  EXPECT_EQ(words.niceWordHolder->Position(), end) << "the sparkles burst at the path's end itself";
  const BoundingBox box = words.niceWordSprite->bounds();
  EXPECT_NEAR(box.max.x - box.min.x, 3 * scale, 1e-3f);
  EXPECT_NEAR((box.min.x + box.max.x) / 2 - end.x, c.expectedShift, 1e-3f);
  const float halfWidth = c.orthographicSize * camera.aspect();
  EXPECT_GE(box.min.x, centre.x - halfWidth);
  EXPECT_LE(box.max.x, centre.x + halfWidth);
}

// The test camera's screen is 540 × 960 without graphics: half widths of 0.5625 times the size.
INSTANTIATE_TEST_SUITE_P(
    Views, NiceWordsViewTest,
    ::testing::Values(ViewCase{"ArtFramingMiddle", 5, {0.5f, 1}, 0},
                      ViewCase{"CloseUpMiddle", 2.5f, {-0.2f, 0}, 0},
                      // 2.8125 - 0.04 * 5.625 - 1.5 = 1.0875 for the word's centre, 1.9125 back from 3.
                      ViewCase{"ArtFramingRightEdge", 5, {3, 0}, -1.9125f},
                      // -(1.40625 - 0.04 * 2.8125 - 0.75) = -0.54375, 1.25625 on from -1.8.
                      ViewCase{"CloseUpLeftEdge", 2.5f, {-1.8f, 0.5f}, 1.25625f}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The list as the content pipeline writes it: nice_words/nice_words.json.
struct ListCase {
  const char* name;
  const char* json;
  std::vector<float> pixelsPerUnit;  // of the words read, in order
  const char* logged;                // a fragment of the error log; empty: nothing logged
};
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class NiceWordListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(NiceWordListTest, ReadsTheWordsAndSkipsWhatItCannotUse) {
  const ListCase& c = GetParam();
  ErrorLogCapture log;
  const std::vector<SpriteAsset> words = ReadNiceWordAssets(c.json, "nice_words.json");
  std::vector<float> scales;
  for (const SpriteAsset& word : words) scales.push_back(word.pixelsPerUnit);
  EXPECT_EQ(scales, c.pixelsPerUnit);
  if (*c.logged == '\0')
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  else
    EXPECT_TRUE(log.Contains(std::string("nice words nice_words.json: ") + c.logged));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NiceWordListTest,
    ::testing::Values(ListCase{"TwoWords",
                               R"({"format": "pencilbox-nice-words", "version": 1, "niceWords": [
                     {"image": "great.png", "pivot": [0.5, 0.5], "pixelsPerUnit": 140},
                     {"image": "wow.png", "pixelsPerUnit": 120}]})",
                               {140, 120},
                               ""},
                      ListCase{"NotJson", "{\"format\": ", {}, "not a JSON object"},
                      ListCase{"OtherList",
                               R"({"format": "pencilbox-fake-users", "version": 1, "niceWords": []})",
                               {},
                               "expected format \"pencilbox-nice-words\" version 1"},
                      ListCase{"NoWords",
                               R"({"format": "pencilbox-nice-words", "version": 1, "niceWords": []})",
                               {},
                               "no words"},
                      ListCase{
                          "BadEntriesSkipped",
                          R"({"format": "pencilbox-nice-words", "version": 1, "niceWords": [
                     {"image": "great.png", "pixelsPerUnit": 140},
                     {"image": "../outside.png"},
                     "cool.png",
                     {"image": "super.png", "pixelsPerUnit": 90}]})",
                          {140, 90},
                          "niceWords[1]: image: expected the name of a .png file beside the list; skipped"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

const std::filesystem::path kShippedWords = std::filesystem::path(PB_CONTENT_DIR) / "nice_words";

TEST(NiceWordFilesTest, TheShippedWordsLoadAndAMissingListGivesNone) {
  {
    ErrorLogCapture log;
    const std::vector<SpriteAsset> words = LoadNiceWords(kShippedWords);
    EXPECT_GE(words.size(), 4u);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  }
  testing::TempFolder folder("pb-nice-words");
  ErrorLogCapture log;
  EXPECT_TRUE(LoadNiceWords(folder / "nice_words").empty());
  EXPECT_TRUE(log.Contains("cannot read the file; no words"));
}

// The shipped words drawn by the game's renderer on the headless software rasteriser, over a red
// picture that fills the view as a level's lines would.
class NiceWordsRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270, kHeight = 480;

  void SetUp() override {
    std::string error;
    context = GraphicsContext::Create({.width = kWidth, .height = kHeight, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    target = RenderTexture::Create({.width = kWidth, .height = kHeight});
    GameObject& cameraObject = engine.activeScene().CreateObject("Main Camera");
    cameraObject.transform().localPosition = {0, 0, -10};
    camera = &cameraObject.AddComponent<Camera>();
    camera->isMain = true;
    camera->orthographicSize = 6.5f;
    camera->targetTexture = target;
    camera->renderEveryFrame = false;

    Image red = Image::Blank(4, 4, ImageFormat::rgba32);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) red.SetPixel(x, y, {255, 0, 0, 255});
    auto& picture = engine.activeScene().CreateObject("Picture").AddComponent<SpriteRenderer>();
    picture.SetSprite(Sprite{.texture = Texture::FromImage(red), .pixelsPerUnit = 0.2f});  // 20 units across
    picture.sortingOrder = 10000;
  }

  void TearDown() override {
    engine.DestroyAllObjects();
    target.reset();
    context.reset();
  }

  // Pixels of the view's middle third that are not the picture's red.
  int NotRed() {
    camera->Render();
    const Image image = graphics::ReadPixels(*target);
    int count = 0;
    for (int y = kHeight / 3; y < 2 * kHeight / 3; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgba8 pixel = image.Pixel(x, y);
        if (pixel.r < 200 || pixel.g > 60 || pixel.b > 60) ++count;
      }
    return count;
  }

  std::unique_ptr<GraphicsContext> context;
  Engine engine;
  std::shared_ptr<RenderTexture> target;
  Camera* camera = nullptr;
};

TEST_F(NiceWordsRenderTest, AWordShowsOverThePictureAndLeavesItAsItWas) {
  ErrorLogCapture log;
  AssetLoader loader(AssetLoader::Completion::deterministic);
  TextureLoads pictures(loader, true);
  NiceWordsController& words =
      BuildNiceWords(engine.activeScene().CreateObject("NiceWords"), kShippedWords, pictures);
  loader.PumpCompletions();  // the pictures arrive the frame after the display is built
  ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();
  ASSERT_FALSE(words.niceWords.empty());
  EXPECT_EQ(NotRed(), 0) << "nothing before the first word";

  words.ShowNiceWord({0, 0, 0}, true);
  for (int i = 0; i < 30; ++i) engine.Step(FrameTime::kFrameStep);
  // The word is some 60 % of the view's width and a fifth of its third's height.
  EXPECT_GT(NotRed(), kWidth * kHeight / 3 / 20);

  for (int i = 0; i < 150; ++i) engine.Step(FrameTime::kFrameStep);
  EXPECT_EQ(NotRed(), 0) << "the word, its sparkles and the firework are gone";
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

// Words whose pictures come late: two good pictures and one missing, loaded through the asset loader.
TEST_F(NiceWordsRenderTest, AWordWaitsForItsPictureAndAWordWithoutOneIsLeftOut) {
  testing::TempFolder folder("pb-late-words");
  Image white = Image::Blank(40, 20, ImageFormat::rgba32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) white.SetPixel(x, y, {255, 255, 255, 255});
  ASSERT_TRUE(files::WriteFileAtomic(folder.Path() / "one.png", EncodePng(white)));
  ASSERT_TRUE(files::WriteFileAtomic(folder.Path() / "two.png", EncodePng(white)));
  ASSERT_TRUE(files::WriteFileAtomic(folder.Path() / "nice_words.json",
                                     R"({"format": "pencilbox-nice-words", "version": 1,
      "niceWords": [{"image": "one.png", "pixelsPerUnit": 10}, {"image": "gone.png"},
                    {"image": "two.png", "pixelsPerUnit": 20}]})"));
  ErrorLogCapture log;
  AssetLoader loader(AssetLoader::Completion::deterministic);
  TextureLoads pictures(loader, true);
  NiceWordsController& words =
      BuildNiceWords(engine.activeScene().CreateObject("NiceWords"), folder.Path(), pictures);

  words.ShowNiceWord({0, 0, 0}, false);  // in the frame it was built: no picture yet
  for (int i = 0; i < 10; ++i) engine.Step(FrameTime::kFrameStep);
  EXPECT_EQ(words.niceWordSprite->sprite()->texture, nullptr);
  const int sparklesOnly = NotRed();  // the word itself shows nothing

  loader.PumpCompletions();
  EXPECT_EQ(log.Count("gone.png"), 1);
  for (const float pixelsPerUnit : {20.0f, 10.0f}) {  // the missing word's turn goes to the next one
    for (int i = 0; i < 200; ++i) engine.Step(FrameTime::kFrameStep);
    words.ShowNiceWord({0, 0, 0}, false);
    for (int i = 0; i < 10; ++i) engine.Step(FrameTime::kFrameStep);
    ASSERT_NE(words.niceWordSprite->sprite()->texture, nullptr);
    EXPECT_EQ(words.niceWordSprite->sprite()->pixelsPerUnit, pixelsPerUnit);
    EXPECT_GT(NotRed(), sparklesOnly + 1000) << "the word's white picture over the red";
  }
  EXPECT_EQ(words.niceWords.size(), 2u);
  EXPECT_EQ(log.Count("gone.png"), 1) << "logged once";
}

}  // namespace
}  // namespace pb
