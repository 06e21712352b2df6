// What an area looks like on the screen while and after it is coloured, read back from the software
// rasteriser: in the free mode only where the player dragged the pencil, in the classic mode wherever the
// path's route went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "pencil/base_pencil_controller.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "tests/app/game_scene_fixture.h"

namespace pb {
namespace {

// A 6 x 4 area centred on the origin, coloured along a route that sweeps its upper half from the left,
// goes back and sweeps its lower half, with a line wider than half the area's height. The route starts
// and ends outside the area, so the area is fully drawn some way before the path ends, and the pencil,
// which stands up and to the right of its tip, ends beside the area. A border line below keeps the
// level going once the area is done.
constexpr const char* kSquareLevel = R"({
  "format": "pencilbox-level", "version": 1, "id": "square",
  "mainColors": ["#2050D0", "#E04040", "#40B040"],
  "paths": [
    {"name": "area", "isBorder": false, "color": "#2050D0", "speed": 1, "lineWidth": 2.2,
     "outline": [[-3, -2], [3, -2], [3, 2], [-3, 2]],
     "points": [[-3.6, 1], [-1.2, 1], [1.2, 1], [3.6, 1], [1.2, 0.33], [-1.2, -0.33], [-3.6, -1],
                [-1.2, -1], [1.2, -1], [3.6, -1]],
     "camera": {"size": 12, "transitionSpeed": 1}},
    {"name": "underline", "isBorder": true, "color": "#202020", "speed": 6,
     "points": [[-3, -5], [-1, -5], [1, -5], [3, -5]], "camera": {"size": 12, "transitionSpeed": 1}}
  ]})";

constexpr Rgba8 kAreaColour{0x20, 0x50, 0xD0, 255};
// Far wider than rounding and the soft edges of the particles, far narrower than the gap between the
// area's colour and the paper.
constexpr int kTolerance = 40;

bool Near(Rgba8 a, Rgba8 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

Rgba8 ToRgba8(Color c) {
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

std::string Describe(Rgba8 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class ColouringPixelsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Write(content / "levels" / "test" / "square.json", kSquareLevel);
    Write(content / "levels" / "classic.json",
          R"({"format": "pencilbox-level-list", "version": 1, "listOfLevels": ["levels/test/square"]})");
  }

  // The game in the given game mode, as if started with --set gameplay_gameMode=N.
  void LaunchInMode(int gameMode) {
    Launch({{"gameplay_gameMode", std::to_string(gameMode)}});
    ASSERT_TRUE(app->HasGraphics()) << "headless runs draw on the software rasteriser";
  }

  BasePathItem& Area() { return Classic().LevelData()->GetPathByIndex(0); }
  Camera& MainCamera() { return *Camera::Main(app->engine()); }
  BasePencilController& Pencil() {
    return *app->engine().activeScene().FindComponent<BasePencilController>();
  }
  Vec3 PencilTip() { return Pencil().gameObject().transform().Position(); }

  // Where the main camera shows a world point, in window pixels from the top left.
  Vec2 WindowPoint(Vec3 world) {
    const Vec3 screen = MainCamera().WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(MainCamera().TargetSize().height) - screen.y};
  }

  static Rgba8 Seen(const Image& image, Vec2 window) {
    return image.Pixel(static_cast<int>(window.x), static_cast<int>(window.y));
  }

  // The screen as drawn in the next frame.
  Image NextScreen(bool hold) {
    Image screen;
    auto capture =
        app->renderSystem()->OnFrameRendered().Subscribe([&screen] { screen = graphics::ReadScreen(); });
    Frame(hold);
    return screen;
  }

  // Whether the pencil's own pictures cover the world point: the paper under them cannot be judged.
  bool UnderPencil(Vec3 world) {
    for (const Renderer* renderer : Pencil().gameObject().GetComponentsInChildren<Renderer>(false)) {
      if (!renderer->enabled()) continue;
      const BoundingBox box = renderer->bounds();
      if (world.x >= box.min.x && world.x <= box.max.x && world.y >= box.min.y && world.y <= box.max.y)
        return true;
    }
    return false;
  }

  // The points of `points` the pencil leaves visible; fails when it hides more than one of them.
  std::vector<Vec3> Visible(const std::vector<Vec3>& points) {
    std::vector<Vec3> visible;
    std::copy_if(points.begin(), points.end(), std::back_inserter(visible),
                 [this](Vec3 p) { return !UnderPencil(p); });
    EXPECT_GE(visible.size() + 1, points.size()) << "the pencil hides the samples; move them";
    return visible;
  }

  // Drags the pencil through the waypoints with the finger, as a player watching the pencil does: the
  // finger keeps closing the gap between the pencil and the next point.
  void DragThrough(const std::vector<Vec3>& waypoints) {
    Vec2 finger = WindowPoint(PencilTip());
    app->engine().pointer().Push({PointerEvent::Kind::down, finger});
    Frame(false);
    std::size_t next = 0;
    for (int frame = 0; frame < 4000 && next < waypoints.size(); ++frame) {
      const Vec3 at = PencilTip();
      const Vec3 target = waypoints[next];
      if (std::hypot(target.x - at.x, target.y - at.y) < 0.15f) {
        ++next;
        continue;
      }
      const Vec2 from = WindowPoint(at), to = WindowPoint(target);
      Vec2 step{(to.x - from.x) * 0.3f, (to.y - from.y) * 0.3f};
      const float length = std::hypot(step.x, step.y);
      if (length > 12) step = step * (12 / length);
      finger = {finger.x + step.x, finger.y + step.y};
      app->engine().pointer().Push({PointerEvent::Kind::move, finger});
      Frame(false);
    }
    ASSERT_EQ(next, waypoints.size()) << "the pencil never reached waypoint " << next;
    app->engine().pointer().Push({PointerEvent::Kind::up, finger});
  }
};

TEST_F(ColouringPixelsTest, TheFreePencilColoursOnlyWhereItWasDragged) {
  ASSERT_NO_FATAL_FAILURE(LaunchInMode(1));
  ASSERT_NO_FATAL_FAILURE(PlayUntil("OnColoringStageStarted:0"));
  // The finger comes off after the colour choice; the pencil settles on the area's start.
  app->engine().pointer().Push({PointerEvent::Kind::up, WindowPoint(PencilTip())});
  for (int i = 0; i < 600 && Pencil().InTransition(); ++i) Frame(false);
  for (int i = 0; i < 60; ++i) Frame(false);  // and the camera on the path's framing
  ASSERT_FALSE(Pencil().InTransition());
  const Image before = NextScreen(false);

  // Rows across the left half only, from x -2.7 to -0.7: the right edge keeps 0.7 from the middle.
  std::vector<Vec3> waypoints;
  for (int row = 0; row < 8; ++row) {
    const float y = -1.7f + 0.48f * static_cast<float>(row);
    waypoints.push_back({row % 2 == 0 ? -2.7f : -0.7f, y, 0});
    waypoints.push_back({row % 2 == 0 ? -0.7f : -2.7f, y, 0});
  }
  waypoints.push_back({-2.7f, 1.8f, 0});  // the pencil rests in the top corner, above the samples
  ASSERT_NO_FATAL_FAILURE(DragThrough(waypoints));
  for (int i = 0; i < 90; ++i) Frame(false);  // the last particles fade
  ASSERT_EQ(Classic().LevelData()->GetCurrentPath(), &Area()) << "the half-coloured area is still in play";
  const Image after = NextScreen(false);

  for (Vec3 left : Visible({{-2.2f, -1.2f, 0}, {-1.5f, 0, 0}, {-1.2f, 1.1f, 0}, {-2.2f, 0.6f, 0}})) {
    SCOPED_TRACE("left " + std::to_string(left.x) + ", " + std::to_string(left.y));
    const Rgba8 shown = Seen(after, WindowPoint(left));
    EXPECT_TRUE(Near(shown, kAreaColour, kTolerance)) << "dragged over, shows " << Describe(shown);
  }
  for (Vec3 right : Visible({{1.2f, -1.2f, 0}, {1.5f, 0, 0}, {2.3f, 1.1f, 0}, {1, 0.6f, 0}})) {
    SCOPED_TRACE("right " + std::to_string(right.x) + ", " + std::to_string(right.y));
    const Rgba8 shown = Seen(after, WindowPoint(right));
    EXPECT_FALSE(Near(shown, kAreaColour, kTolerance)) << "never dragged over, shows the colour";
    EXPECT_TRUE(Near(shown, Seen(before, WindowPoint(right)), 8))
        << "never dragged over, changed to " << Describe(shown);
  }
}

TEST_F(ColouringPixelsTest, TheClassicRouteFillsTheAreaInTheChosenColourAndNothingAroundIt) {
  ASSERT_NO_FATAL_FAILURE(LaunchInMode(0));
  const std::vector<Vec3> upper{{-2.4f, 1.5f, 0}, {0, 1.2f, 0}, {2.4f, 1.5f, 0}, {0, 0, 0}};
  const std::vector<Vec3> lower{{-2.4f, -1.5f, 0}, {0, -1.2f, 0}, {2.4f, -1.5f, 0}};
  const std::vector<Vec3> outside{{-4.2f, 0, 0}, {4.2f, 0, 0}, {0, 2.8f, 0}, {1.5f, -2.8f, 0}};
  std::vector<Vec3> inside = upper;
  inside.insert(inside.end(), lower.begin(), lower.end());
  std::vector<Vec3> lowerAndOutside = lower;
  lowerAndOutside.insert(lowerAndOutside.end(), outside.begin(), outside.end());

  ASSERT_NO_FATAL_FAILURE(PlayUntil("OnColoringStageStarted:0"));
  const Rgba8 paper = ToRgba8(MainCamera().backgroundColor);
  ASSERT_FALSE(Near(paper, kAreaColour, kTolerance));
  auto check = [&](const Image& screen, const std::vector<Vec3>& coloured, const std::vector<Vec3>& blank) {
    for (Vec3 p : Visible(coloured)) {
      SCOPED_TRACE("coloured " + std::to_string(p.x) + ", " + std::to_string(p.y));
      const Rgba8 shown = Seen(screen, WindowPoint(p));
      EXPECT_TRUE(Near(shown, kAreaColour, kTolerance)) << "shows " << Describe(shown);
    }
    for (Vec3 p : Visible(blank)) {
      SCOPED_TRACE("paper " + std::to_string(p.x) + ", " + std::to_string(p.y));
      const Rgba8 shown = Seen(screen, WindowPoint(p));
      EXPECT_TRUE(Near(shown, paper, kTolerance)) << "shows " << Describe(shown);
    }
  };

  // The drawing while the pencil follows the route: the upper sweep is done and the lower one not yet
  // begun; then the route has left the area for good but the path is not finished yet.
  struct Moment {
    const char* name;
    float progress;
    const std::vector<Vec3>& coloured;
    const std::vector<Vec3>& blank;
  };
  for (const Moment& moment : {Moment{"upper half drawn", 0.3f, upper, lowerAndOutside},
                               Moment{"drawn to the route's end", 0.95f, inside, outside}}) {
    SCOPED_TRACE(moment.name);
    for (int i = 0; i < 3000 && Area().SegmentTime() < moment.progress; ++i) Frame();
    ASSERT_GE(Area().SegmentTime(), moment.progress);
    ASSERT_EQ(Classic().LevelData()->GetCurrentPath(), &Area());
    check(NextScreen(true), moment.coloured, moment.blank);
  }

  // The finished look, once its fade has ended and the pencil has gone on to the line below.
  ASSERT_NO_FATAL_FAILURE(PlayUntil("OnStartPath:1"));
  for (int i = 0; i < 100; ++i) Frame(false);
  SCOPED_TRACE("finished");
  check(NextScreen(false), inside, outside);
}

}  // namespace
}  // namespace pb
