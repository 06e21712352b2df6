// The pencil on the paper, in the real game scene: dressed in the chosen pencil's pictures and drawn
// with its tip where the pencil is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "collection/pencil_service.h"
#include "pencil/base_pencil_controller.h"
#include "pencil/pencil_skin_controller.h"
#include "platform/error_log.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/png.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tests/app/game_scene_fixture.h"

namespace pb {
namespace {

constexpr int kPictureSize = 32;
constexpr Vec2 kTipPivot{0.125f, 0.125f};  // pixel (4, 4) from the lower-left: inside the tip block

const Rgba8 kShadow{60, 60, 60, 255};
const Rgba8 kTip{0, 200, 0, 255};
const Rgba8 kDetails{0, 0, 220, 255};

// A picture of kPictureSize squared that is `colour` where `inside(x, y)` holds (x, y counted from the
// lower-left) and transparent elsewhere.
std::string Picture(Rgba8 colour, const std::function<bool(int, int)>& inside) {
  Image image = Image::Blank(kPictureSize, kPictureSize, ImageFormat::rgba32);
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x)
      image.SetPixel(x, kPictureSize - 1 - y, inside(x, y) ? colour : Rgba8{0, 0, 0, 0});
  return EncodePng(image);
}

bool Within(int value, int from, int to) { return value >= from && value < to; }

class PencilLookTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    const auto pencilsFolder = content / "pencils";
    files::EnsureFolder(pencilsFolder);
    // Two pencils that differ in their bodies; each part overlaps the one under it somewhere, so the
    // screen shows the order of the parts.
    const std::pair<const char*, Rgba8> bodies[] = {{"cherry", {220, 0, 0, 255}},
                                                    {"lemon", {230, 210, 0, 255}}};
    nlohmann::json pencils = nlohmann::json::array();
    int openLevel = 0;
    for (const auto& [id, body] : bodies) {
      const std::string name = id;
      Write(pencilsFolder / (name + "_body.png"),
            Picture(body, [](int x, int y) { return Within(x, 8, 32) && Within(y, 8, 32); }));
      nlohmann::json pencil = {{"ID", name}, {"OpenLevel", openLevel}};
      openLevel += 3;
      for (const char* field : {"IconInGallery", "BackInProgress", "FrontInProgress"})
        pencil[field] = {{"image", "shared_shadow.png"}};
      auto sprite = [](const std::string& image) {
        return nlohmann::json{{"image", image}, {"pivot", {kTipPivot.x, kTipPivot.y}}, {"pixelsPerUnit", 32}};
      };
      pencil["GameplayPencilColorBody"] = sprite(name + "_body.png");
      pencil["GameplayPencilDetails"] = sprite("shared_details.png");
      pencil["PencilTip"] = sprite("shared_tip.png");
      pencil["Shadow"] = sprite("shared_shadow.png");
      pencils.push_back(pencil);
    }
    Write(pencilsFolder / "shared_shadow.png", Picture(kShadow, [](int, int) { return true; }));
    Write(pencilsFolder / "shared_details.png",
          Picture(kDetails, [](int x, int y) { return Within(x, 20, 28) && Within(y, 20, 28); }));
    Write(pencilsFolder / "shared_tip.png", Picture(kTip, [](int x, int y) { return x < 8 && y < 8; }));
    Write(pencilsFolder / "pencils.json",
          nlohmann::json{{"format", "pencilbox-pencils"}, {"version", 1}, {"Pencils", pencils}}.dump());
    Launch();
    ASSERT_TRUE(app->HasGraphics()) << "headless runs draw on the software rasteriser";
  }

  PencilService& Pencils() { return app->container().Resolve<PencilService>(); }
  PencilSkinController& Skin() { return *app->engine().activeScene().FindComponent<PencilSkinController>(); }

  // Waits until the pencil has flown to the first line's start and rests there.
  void UntilThePencilRestsAtTheFirstLine() {
    PlayUntil("OnStartPath:0", false);
    const auto& controller = *app->engine().activeScene().FindComponent<BasePencilController>();
    for (int i = 0; i < 600 && controller.InTransition(); ++i) Frame(false);
    ASSERT_FALSE(controller.InTransition());
  }

  Image NextScreen() {
    Image screen;
    auto capture =
        app->renderSystem()->OnFrameRendered().Subscribe([&screen] { screen = graphics::ReadScreen(); });
    Frame(false);
    return screen;
  }

  // The screen pixel at a pixel of the pencil's pictures, counted from their lower-left corner.
  Rgba8 SeenAtPicturePixel(const Image& screen, float x, float y) {
    const GameObject& pencil = Skin().gameObject();
    const Vec3 world =
        pencil.transform().TransformPoint({(x - kTipPivot.x * kPictureSize) / kPictureSize,
                                           (y - kTipPivot.y * kPictureSize) / kPictureSize, 0});
    const Vec3 point = Camera::Main(app->engine())->WorldToScreenPoint(world);
    return screen.Pixel(static_cast<int>(point.x), screen.height - 1 - static_cast<int>(point.y));
  }

  // What a picture of `colour` shows on `part` under its tint (the colour being drawn).
  static Rgba8 Tinted(const SpriteRenderer& part, Rgba8 colour) {
    const Color tint = part.color;
    auto channel = [](std::uint8_t value, float factor) {
      return static_cast<std::uint8_t>(std::lround(static_cast<float>(value) * factor));
    };
    return {channel(colour.r, tint.r), channel(colour.g, tint.g), channel(colour.b, tint.b), 255};
  }
  Rgba8 TintedBody(Rgba8 colour) { return Tinted(Skin().pencilBody, colour); }
  Rgba8 TintedTip() { return Tinted(Skin().pencilTip, kTip); }
};

MATCHER_P(NearColour, expected, "") {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
  *result_listener << "is (" << int{arg.r} << ", " << int{arg.g} << ", " << int{arg.b} << ")";
  return close(arg.r, expected.r) && close(arg.g, expected.g) && close(arg.b, expected.b);
}

TEST_F(PencilLookTest, ThePencilIsDrawnWithItsTipAtThePencilAndItsPartsInOrder) {
  UntilThePencilRestsAtTheFirstLine();
  // The tip and the body wear the colour of the line being drawn.
  const Color lineColour = app->container().Resolve<ColoringService>().CurrentColor();
  EXPECT_EQ(Skin().pencilTip.color, lineColour);
  EXPECT_EQ(Skin().pencilBody.color, lineColour);
  const Image screen = NextScreen();
  // The picture's pivot is the pencil's point: the tip, above the shadow.
  EXPECT_THAT(SeenAtPicturePixel(screen, 4.5f, 4.5f), NearColour(TintedTip()));
  const Vec3 atTip =
      Camera::Main(app->engine())->WorldToScreenPoint(Skin().gameObject().transform().Position());
  EXPECT_THAT(screen.Pixel(static_cast<int>(atTip.x), screen.height - 1 - static_cast<int>(atTip.y)),
              NearColour(TintedTip()));
  EXPECT_THAT(SeenAtPicturePixel(screen, 12.5f, 12.5f),
              NearColour(TintedBody({220, 0, 0, 255})));                        // body over shadow
  EXPECT_THAT(SeenAtPicturePixel(screen, 24.5f, 24.5f), NearColour(kDetails));  // details over body
  EXPECT_THAT(SeenAtPicturePixel(screen, 24.5f, 2.5f), NearColour(kShadow));    // the shadow alone
}

TEST_F(PencilLookTest, ChoosingAPencilRedressesTheRigAndReChoosingItChangesNothing) {
  UntilThePencilRestsAtTheFirstLine();
  const SpriteRenderer& body = Skin().pencilBody;
  ASSERT_TRUE(body.sprite());
  const auto cherryBody = body.sprite()->texture;
  const auto shadow = Skin().pencilShadow.sprite()->texture;

  Pencils().SetPencilById("lemon");
  ASSERT_TRUE(body.sprite());
  EXPECT_NE(body.sprite()->texture, cherryBody);
  EXPECT_EQ(Skin().pencilShadow.sprite()->texture, shadow) << "a picture two pencils share is decoded once";
  const Image lemon = NextScreen();
  EXPECT_THAT(SeenAtPicturePixel(lemon, 12.5f, 12.5f), NearColour(TintedBody({230, 210, 0, 255})));
  EXPECT_THAT(SeenAtPicturePixel(lemon, 4.5f, 4.5f), NearColour(TintedTip()));

  const ErrorLogCapture log;
  const auto lemonBody = body.sprite()->texture;
  const Vec2 pivot = body.sprite()->pivot;
  Pencils().SetPencilById("lemon");
  EXPECT_EQ(body.sprite()->texture, lemonBody);
  EXPECT_EQ(body.sprite()->pivot, pivot);
  const Image again = NextScreen();
  for (const auto& [x, y] : {std::pair{4.5f, 4.5f}, {12.5f, 12.5f}, {24.5f, 24.5f}, {24.5f, 2.5f}}) {
    const Rgba8 before = SeenAtPicturePixel(lemon, x, y);
    EXPECT_THAT(SeenAtPicturePixel(again, x, y), NearColour(before)) << "at picture pixel " << x << ", " << y;
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PencilLookTest, TheStoredChoiceDressesThePencilAtTheNextStart) {
  PlayUntil("OnStartPath:0", false);
  Pencils().SetPencilById("lemon");
  Quit();
  Launch();
  seen = 0;
  UntilThePencilRestsAtTheFirstLine();
  ASSERT_TRUE(Skin().pencilBody.sprite());
  EXPECT_EQ(Pencils().CurrentPencil().ID, "lemon");
  // A new run decodes its own textures: compare what they show.
  const Image screen = NextScreen();
  EXPECT_THAT(SeenAtPicturePixel(screen, 12.5f, 12.5f), NearColour(TintedBody({230, 210, 0, 255})));
}

}  // namespace
}  // namespace pb
