// The photographers of won classic levels and of large pictures: each photograph has its size, and the
// render target it was taken on is gone once it is taken (the camera keeps none between photographs).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/base_path_item.h"
#include "content/final_card_screenshot_maker.h"
#include "content/large_level_screen_maker.h"
#include "content/level_data.h"
#include "levels/large_levels_service.h"
#include "platform/files.h"
#include "platform/layers.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_context.h"
#include "platform/render/png.h"
#include "tests/support/interface_fixture.h"
#include "tests/support/temp_folder.h"
#include "ui/final_card_service.h"

namespace pb {
namespace {

// Runs the photographers against a real headless graphics context and the game's services. A test
// puts one on a camera with Photographer, raises the event that asks for a photograph, then checks
// the picture's size and that the camera's targetTexture is null again.
class ScreenshotMakersTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  void SetUp() override {
    std::string error;
    // The context is 64 by 64, smaller than any photograph expected below, so a picture taken at
    // the context's size would fail the checks.
    context = GraphicsContext::Create({.width = 64, .height = 64, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    RegisterServices();
    container.Register<FinalCardService>([](Container&) { return std::make_unique<FinalCardService>(); });
    BuildServices();
  }

  // An on-demand camera that sees the level layer, with a photographer of type Maker on its object.
  template <class Maker>
  Camera& Photographer() {
    // Filled in by the callback below, which has to run before Instantiate returns because the
    // pointer is dereferenced at the end.
    Camera* camera = nullptr;
    container.Instantiate(engine.activeScene(), nullptr, "Photographer", [&camera](GameObject& object) {
      camera = &object.AddComponent<Camera>();
      camera->renderEveryFrame = false;
      camera->cullingMask = LayerBit(layers::Level);
      object.AddComponent<Maker>(*camera);
    });
    Frame();
    return *camera;
  }

  // A file that is absent or does not decode gives 0 by 0, which matches no expected size, so the
  // calling check fails instead of dereferencing an empty optional.
  static std::pair<int, int> SizeOfPng(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = files::ReadWholeFile(file);
    std::string error;
    const std::optional<Image> image = bytes ? DecodePng(*bytes, error) : std::nullopt;
    return image ? std::pair{image->width, image->height} : std::pair{0, 0};
  }

  testing::TempFolder folder{"pb-screenshots"};
};

TEST_F(ScreenshotMakersTest, LargePicturesArePhotographedAtTheirTypesSizeOnATargetThatIsNotKept) {
  Camera& camera = Photographer<LargeLevelScreenMaker>();
  EXPECT_EQ(camera.targetTexture, nullptr) << "nothing is held before the first photograph";
  // The small size comes back after the large one, so a target left over at 880 would show as a
  // wrong third picture.
  const struct {
    ScreenshotType type;
    int side;
  } cases[] = {{ScreenshotType::largeInProgress, 512},
               {ScreenshotType::largeCompleted, 880},
               {ScreenshotType::largeInProgress, 512}};
  int shot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(shot);
    // Each shot gets its own name (shot0.png, shot1.png, shot2.png). With a shared name, an old
    // 512 picture could pass for a new one.
    const std::filesystem::path file = folder / ("shot" + std::to_string(shot++) + ".png");
    // The file is read straight after this call, so the photograph must be written before Raise
    // returns.
    container.Resolve<LargeLevelsService>().OnScreenshotRequested.Raise(file, Vec3{1, 2, 0}, c.type);
    EXPECT_EQ(SizeOfPng(file), (std::pair{c.side, c.side}));
    EXPECT_EQ(camera.targetTexture, nullptr);
  }
}

TEST_F(ScreenshotMakersTest, TheWonLevelIsPhotographedAt700SquareOnATargetThatIsNotKept) {
  Camera& camera = Photographer<FinalCardScreenshotMaker>();
  EXPECT_EQ(camera.targetTexture, nullptr) << "nothing is held before the first photograph";
  std::vector<std::pair<int, int>> cards;
  // The callback refers to cards, which is declared first and therefore outlives this subscription
  // object.
  auto card = container.Resolve<FinalCardService>().OnScreenShotCalled.Subscribe(
      [&cards](const Image& image) { cards.emplace_back(image.width, image.height); });

  Classic().OnLevelWon.Raise();
  EXPECT_TRUE(cards.empty()) << "no level, no photograph";

  GameObject& levelObject = engine.activeScene().CreateObject("level");
  auto& level = levelObject.AddComponent<LevelData>();
  level.BasePathItems.push_back(&levelObject.CreateChild("path").AddComponent<BasePathItem>());
  Classic().SetLevelData(&level);
  // The second win shows that a photograph can still be taken after the first target has been let
  // go.
  for (int won = 0; won < 2; ++won) {
    Classic().OnLevelWon.Raise();
    EXPECT_EQ(camera.targetTexture, nullptr);
  }
  // Exactly two entries: one card for each win with a level, and none from the win before it was
  // set.
  EXPECT_EQ(cards, (std::vector<std::pair<int, int>>{{700, 700}, {700, 700}}));
  // Classic() was handed a raw pointer to a component in the scene, so it is cleared before the
  // fixture is torn down.
  Classic().SetLevelData(nullptr);
}

}  // namespace
}  // namespace pb
