// Drawing only what changed: a camera that redraws only when its draws differ from its last render's, the
// rectangle those draws touched, blits limited to a rectangle, and the screen's changed rectangle between
// two frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/screen_recorder.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// Checks how the renderer finds out what has to be drawn again, at three levels. A camera compares
// its draws with those of its last render and reports the rectangle they touched. A blit limited
// to a rectangle must match a whole blit inside it, and a texture remembers which rectangles were
// written since a given revision. Finally, two frames' lists of screen draws are compared to give
// one changed rectangle, which uses those texture revisions when a draw shows a texture pixel for
// pixel.
struct ChangeCase {
  const char* name;
  std::function<void(SpriteRenderer& sprite, Camera& camera)> change;
  bool redraws;
};

// The scene fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class RenderIfChangedTest : public SceneTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RenderIfChangedTest, RedrawsExactlyWhenWhatItDrawsChanged) {
  SpriteRenderer& sprite = AddSprite(kRed, {1, 1, 0});
  sprite.SetSharedMaterial(graphics::CreateDefaultSpriteMaterial());
  // White is set before the first render, so the case that sets the same value again really writes
  // an equal value and not a new property.
  sprite.material().SetColor("_Color", {1, 1, 1, 1});
  // The first call has no earlier render to compare with and must draw. The second shows that the
  // scene is at rest, so a later redraw can only come from the case's change.
  ASSERT_TRUE(camera->RenderIfChanged());
  ASSERT_FALSE(camera->RenderIfChanged()) << "nothing changed";
  GetParam().change(sprite, *camera);
  EXPECT_EQ(camera->RenderIfChanged(), GetParam().redraws);
  EXPECT_FALSE(camera->RenderIfChanged()) << "drawn once, the same again";
}

// Each case makes one change between two renders. Forgetting the last render changes nothing
// visible, yet it must force a redraw.
INSTANTIATE_TEST_SUITE_P(
    Changes, RenderIfChangedTest,
    ::testing::Values(
        ChangeCase{"nothing", [](SpriteRenderer&, Camera&) {}, false},
        ChangeCase{"the same value set again",
                   [](SpriteRenderer& s, Camera&) {
                     s.material().SetColor("_Color", {1, 1, 1, 1});
                   },
                   false},
        ChangeCase{"a material value",
                   [](SpriteRenderer& s, Camera&) {
                     s.material().SetColor("_Color", {1, 0, 1, 1});
                   },
                   true},
        ChangeCase{"the sprite moved",
                   [](SpriteRenderer& s, Camera&) { s.gameObject().transform().localPosition.x += 0.1f; },
                   true},
        ChangeCase{"the tint",
                   [](SpriteRenderer& s, Camera&) {
                     s.color = {0.5f, 1, 1, 1};
                   },
                   true},
        ChangeCase{"the sprite hidden", [](SpriteRenderer& s, Camera&) { s.gameObject().SetActive(false); },
                   true},
        ChangeCase{"the camera moved",
                   [](SpriteRenderer&, Camera& c) { c.gameObject().transform().localPosition.y += 0.5f; },
                   true},
        ChangeCase{"the background",
                   [](SpriteRenderer&, Camera& c) {
                     c.backgroundColor = {0, 0, 1, 1};
                   },
                   true},
        ChangeCase{"forgotten", [](SpriteRenderer&, Camera& c) { c.ForgetLastRender(); }, true}),
    [](const auto& testInfo) {
      // GoogleTest allows only letters, digits and underscores in parameter names, so the spaces
      // have to be replaced.
      std::string name = testInfo.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

using DrawnRectTest = SceneTest;

TEST_F(DrawnRectTest, HoldsEveryPixelTheDrawsTouchedAndLittleMore) {
  // World 0.5..1.5 and -2.5..-1.5: pixels 55..65 and 25..35.
  AddSprite(kRed, {1, 1, 0});
  AddSprite(kGreen, {-2, -2, 0});
  const Image image = RenderAndRead();
  const IntRect drawn = camera->lastDrawnRect();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      // Black is the background here, so any other colour marks a pixel that a draw touched.
      if (NearColour(PixelFromBottom(image, x, y), kBlack)) continue;
      ASSERT_TRUE(x >= drawn.x && x < drawn.xMax() && y >= drawn.y && y < drawn.yMax()) << x << "," << y;
    }
  // The two sprites together span pixels 25 to 65 on both axes, which is 40; the 2 allows one
  // pixel of rounding on each side.
  EXPECT_LE(drawn.width, 40 + 2);
  EXPECT_LE(drawn.height, 40 + 2);
}

TEST_F(DrawnRectTest, IsEmptyWhenNothingIsDrawn) {
  // The object exists but is inactive, so the camera renders with nothing to draw.
  AddSprite(kRed, {1, 1, 0}).gameObject().SetActive(false);
  camera->Render();
  EXPECT_TRUE(camera->lastDrawnRect().empty());
}

// _MainTex × 0.5 + _Offset: on its own texture each pass depends on what the last one left.
std::shared_ptr<Material> HalveMaterial() {
  std::string error;
  auto shader = Shader::Create("halve", R"(#version 300 es
in vec3 a_position; in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = u_matrix * vec4(a_position, 1.0); })",
                               R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex; uniform vec4 _Offset;
in vec2 v_uv; out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * 0.5 + _Offset; })",
                               error);
  EXPECT_NE(shader, nullptr) << error;
  auto material = std::make_shared<Material>(shader, "halve");
  // The blue offset makes the result differ from a plain halving. Starting from red 1, one pass
  // gives 0.5 and a second would give 0.25, so an extra pass shows up.
  material->SetVector("_Offset", {0, 0, 0.25f, 0});
  return material;
}

std::shared_ptr<RenderTexture> Filled(Color colour) {
  auto texture = RenderTexture::Create({.width = 16, .height = 12});
  // The colour comes from the material; the black texture only fills the place of the source.
  graphics::Blit(*SolidTexture(kBlack), *texture, *graphics::CreateUnlitColorMaterial(colour));
  return texture;
}

struct RectCase {
  const char* name;
  bool ontoItself;  // through the scratch texture
  IntRect within;
};

class BlitWithinTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(BlitWithinTest, MatchesTheWholeBlitInsideAndKeepsTheRestOutside) {
  TestContext();
  const RectCase& c = GetParam();
  const Color start{1, 0.5f, 0, 1};
  // The whole and part textures start out the same, so inside the rectangle the limited blit must
  // arrive at the result of the full one.
  auto whole = Filled(start), part = Filled(start), source = Filled({0, 1, 0, 1});
  auto material = HalveMaterial();
  // When blitting onto itself each texture has to be its own source; sharing one would let the
  // first blit change the input of the second.
  graphics::Blit(c.ontoItself ? *whole : *source, *whole, *material);
  graphics::Blit(c.ontoItself ? *part : *source, *part, *material, c.within);
  const Image expectedInside = graphics::ReadPixels(*whole);
  // The untouched colour is read from a freshly filled texture, so it has gone through the same
  // rounding as the one under test.
  const Image expectedOutside = graphics::ReadPixels(*Filled(start));
  const Image image = graphics::ReadPixels(*part);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // The right and top edges are exclusive, so an empty rectangle has no inside and the texture
      // must keep its start colour. For {10, 8, 20, 20} the loops stop at the texture's edge,
      // leaving x 10 to 15 and y 8 to 11 as the inside.
      const bool inside = x >= c.within.x && x < c.within.xMax() && y >= c.within.y && y < c.within.yMax();
      const Image& expected = inside ? expectedInside : expectedOutside;
      ASSERT_EQ(PixelFromBottom(image, x, y), PixelFromBottom(expected, x, y)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Rects, BlitWithinTest,
                         ::testing::Values(RectCase{"from_another_texture", false, {3, 2, 5, 4}},
                                           RectCase{"onto_itself", true, {3, 2, 5, 4}},
                                           RectCase{"onto_itself_past_the_edge", true, {10, 8, 20, 20}},
                                           RectCase{"empty", true, {4, 4, 0, 0}},
                                           RectCase{"the_whole_texture", true, {0, 0, 16, 12}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

using Pieces = std::vector<detail::ScreenRecorder::Piece>;

struct DamageCase {
  const char* name;
  Pieces before, after;
  IntRect changed;
};

class ChangedRectTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ChangedRectTest, CoversTheOldAndNewPlaceOfWhatChanged) {
  EXPECT_EQ(detail::ChangedRect(GetParam().before, GetParam().after, {100, 50}), GetParam().changed);
}

// The cases change one part of a piece at a time. A different second number means the same draw
// with other content or another place; a different first number means another draw altogether.
const Pieces kTwo{{1, 10, {0, 0, 10, 10}}, {2, 20, {50, 20, 5, 5}}};

// If the draws still pair up, the result joins the old and new rectangles of those that differ: x
// 50 to 55 and 60 to 65 give 50, width 15. It is clipped to the 100 by 50 screen, so a piece at
// 95, 45 ends at 100, 50. If the first numbers or the number of pieces differ, the whole screen
// counts as changed.
INSTANTIATE_TEST_SUITE_P(
    Frames, ChangedRectTest,
    ::testing::Values(
        DamageCase{"nothing_changed", kTwo, kTwo, {}},
        DamageCase{"one_moved", kTwo, {kTwo[0], {2, 21, {60, 20, 5, 5}}}, {50, 20, 15, 5}},
        DamageCase{"one_recoloured_in_place", kTwo, {{1, 11, {0, 0, 10, 10}}, kTwo[1]}, {0, 0, 10, 10}},
        DamageCase{"moved_past_the_edge", kTwo, {kTwo[0], {2, 22, {95, 45, 20, 20}}}, {50, 20, 50, 30}},
        DamageCase{"another_draw", kTwo, {kTwo[0], {3, 20, {50, 20, 5, 5}}}, {0, 0, 100, 50}},
        DamageCase{"one_more_draw", kTwo, {kTwo[0], kTwo[1], {3, 30, {1, 1, 1, 1}}}, {0, 0, 100, 50}},
        DamageCase{"the_first_frame", {}, kTwo, {0, 0, 100, 50}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct WritesCase {
  const char* name;
  std::vector<IntRect> writes;  // each one a blit within the rectangle
  bool fromAnotherTexture;      // asks with a revision the texture never had
  IntRect changed;
};

class ChangedSinceTest : public ::testing::TestWithParam<WritesCase> {};

TEST_P(ChangedSinceTest, HoldsTheRectanglesOfTheWritesSinceTheRevision) {
  TestContext();
  auto texture = Filled({0, 0, 0, 1});
  // The revision is taken after the filling blit, so that write is not counted. The other
  // texture's revision must not be mistaken for one of this texture's own.
  const std::uint64_t since =
      GetParam().fromAnotherTexture ? Filled({0, 0, 0, 1})->contentRevision() : texture->contentRevision();
  auto material = graphics::CreateUnlitColorMaterial({1, 1, 1, 1});
  // Every blit is a separate write with its own rectangle, even though they all paint the same
  // white.
  for (IntRect write : GetParam().writes) graphics::Blit(*texture, *texture, *material, write);
  EXPECT_EQ(texture->ChangedSince(since), GetParam().changed);
}

// Two writes are joined into one box: x 2 to 6 with 10 to 12, and y 3 to 8 with 1 to 3, give {2,
// 1, 10, 7}. After five writes the answer is the full 16 by 12 texture, not the small box around
// them, because the first ones are no longer known. An unknown revision gets the same full answer.
INSTANTIATE_TEST_SUITE_P(
    Writes, ChangedSinceTest,
    ::testing::Values(WritesCase{"none", {}, false, {}},
                      WritesCase{"one", {{2, 3, 4, 5}}, false, {2, 3, 4, 5}},
                      WritesCase{"two", {{2, 3, 4, 5}, {10, 1, 2, 2}}, false, {2, 1, 10, 7}},
                      WritesCase{"past_the_edge", {{12, 10, 10, 10}}, false, {12, 10, 4, 2}},
                      WritesCase{"more_than_it_keeps",
                                 {{1, 1, 1, 1}, {2, 2, 1, 1}, {3, 3, 1, 1}, {4, 4, 1, 1}, {5, 5, 1, 1}},
                                 false,
                                 {0, 0, 16, 12}},
                      WritesCase{"a_revision_of_another_texture", {{2, 3, 4, 5}}, true, {0, 0, 16, 12}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ScreenAlignedChangeTest, RedrawsOnlyWhereTheAlignedTextureChangedWithinTheDraw) {
  TestContext();
  auto drawing = RenderTexture::Create({.width = 100, .height = 50});
  auto material = graphics::CreateUnlitColorMaterial({1, 1, 1, 1});
  // The revisions before and after the blit stand for what two successive frames saw of the same
  // texture.
  const std::uint64_t before = drawing->contentRevision();
  graphics::Blit(*drawing, *drawing, *material, {20, 10, 5, 5});
  const std::uint64_t after = drawing->contentRevision();
  using Piece = detail::ScreenRecorder::Piece;
  // The two pieces agree in numbers, rectangle and texture and differ only in the revision, so the
  // texture's own record of writes decides what changed.
  const Piece seen{1, 10, {0, 0, 60, 40}, drawing.get(), before};
  const Piece now{1, 10, {0, 0, 60, 40}, drawing.get(), after};
  // A pixel more on each side: the draw's lookup may round to a neighbouring texel.
  EXPECT_EQ(detail::ChangedRect({seen}, {now}, {100, 50}), (IntRect{19, 9, 7, 7}));
  EXPECT_TRUE(detail::ChangedRect({now}, {now}, {100, 50}).empty()) << "nothing written since";
  // The write covers x 20 to 25, while this draw shows only x 50 to 100, so none of it can be
  // seen.
  const Piece elsewhere{1, 10, {50, 0, 50, 50}, drawing.get(), after};
  EXPECT_TRUE(
      detail::ChangedRect({Piece{1, 10, {50, 0, 50, 50}, drawing.get(), before}}, {elsewhere}, {100, 50})
          .empty())
      << "the write lies outside the draw";
  // The second number went from 10 to 11, so the small written rectangle is no longer enough: x 0
  // to 60 joined with 10 to 70 gives a width of 70.
  const Piece moved{1, 11, {10, 0, 60, 40}, drawing.get(), after};
  EXPECT_EQ(detail::ChangedRect({seen}, {moved}, {100, 50}), (IntRect{0, 0, 70, 40})) << "the draw changed";
}

}  // namespace
}  // namespace pb::testing
