// The generated pencil collection, read back as the game reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "collection/pencil_configs.h"
#include "platform/error_log.h"
#include "tests/tools/art-gen/content_files.h"

namespace pb::art_gen {
namespace {

using testing::ClearBorder;
using testing::ContentFolder;
using testing::CountOpaque;
using testing::ReadImage;

std::filesystem::path PencilFolder() { return ContentFolder() / "pencils"; }

// Loads a pencil list through the game's own reader while capturing the error log, so a complaint
// fails the calling test. A missing file is recorded as a failure too, but the caller carries on
// with whatever the reader makes of an empty text.
PencilConfigs Load(const char* name) {
  const ErrorLogCapture log;
  const std::optional<std::string> text = files::ReadWholeFile(PencilFolder() / name);
  EXPECT_TRUE(text) << "missing " << name;
  PencilConfigs configs = LoadPencilConfigs(text.value_or(""), name);
  EXPECT_TRUE(log.Lines().empty()) << "the game's reader complains about " << name;
  return configs;
}

// Ties a label for failure messages to a pointer to member, so one constant table can pick the
// same sprite out of any pencil with pencil.*part.sprite.
struct Part {
  const char* name;
  const SpriteAsset PencilData::*sprite;
};
constexpr Part kGameplayParts[] = {{"body", &PencilData::GameplayPencilColorBody},
                                   {"details", &PencilData::GameplayPencilDetails},
                                   {"tip", &PencilData::PencilTip},
                                   {"shadow", &PencilData::Shadow}};

TEST(PencilsContent, TheReleaseListOpensPencilsOverTheFirstHundredLevels) {
  const PencilConfigs configs = Load("pencils.json");
  // This has to stop the test on a short list, because front() and back() below need at least one
  // pencil.
  ASSERT_GE(configs.Pencils.size(), 10u);
  EXPECT_EQ(configs.Pencils.front().OpenLevel, 0);
  // The loop starts at 1 because each pencil is compared with the one before it. The comparison is
  // strict, so no two pencils may open at the same level.
  for (std::size_t i = 1; i < configs.Pencils.size(); ++i) {
    EXPECT_GT(configs.Pencils[i].OpenLevel, configs.Pencils[i - 1].OpenLevel) << configs.Pencils[i].ID;
  }
  EXPECT_GE(configs.Pencils.back().OpenLevel, 70);
  EXPECT_LE(configs.Pencils.back().OpenLevel, 130);
  // The reader skips repeated IDs; the file must hold none to skip.
  const nlohmann::json raw = testing::ReadJson(PencilFolder() / "pencils.json");
  EXPECT_EQ(raw.at("Pencils").size(), configs.Pencils.size());
}

TEST(PencilsContent, TheDebugListHasTheSamePencilsOneLevelApart) {
  const PencilConfigs release = Load("pencils.json");
  const PencilConfigs debug = Load("debug_pencils.json");
  // The loop indexes both lists by one counter, so unequal sizes must end the test here.
  ASSERT_EQ(debug.Pencils.size(), release.Pencils.size());
  for (std::size_t i = 0; i < debug.Pencils.size(); ++i) {
    EXPECT_EQ(debug.Pencils[i].ID, release.Pencils[i].ID);
    // The level equals the position in the list: the first pencil opens at 0, the second at 1, the
    // third at 2.
    EXPECT_EQ(debug.Pencils[i].OpenLevel, static_cast<int>(i));
    EXPECT_EQ(debug.Pencils[i].PencilTip, release.Pencils[i].PencilTip);
  }
}

TEST(PencilsContent, EveryPictureDecodesWholeAtItsSize) {
  for (const PencilData& pencil : Load("pencils.json").Pencils) {
    SCOPED_TRACE(pencil.ID);
    const auto icon = ReadImage(PencilFolder() / pencil.IconInGallery.image);
    const auto back = ReadImage(PencilFolder() / pencil.BackInProgress.image);
    const auto front = ReadImage(PencilFolder() / pencil.FrontInProgress.image);
    ASSERT_TRUE(icon && back && front);
    EXPECT_EQ(icon->width, icon->height);
    EXPECT_GE(icon->width, 128);
    EXPECT_GT(back->width, 2 * back->height) << "the progress pictures lie flat";
    EXPECT_EQ(front->width, back->width);
    EXPECT_EQ(front->height, back->height);
    for (const Image* image : {&*icon, &*back, &*front}) {
      EXPECT_TRUE(ClearBorder(*image)) << "a picture is cut off";
      // More than a tenth of the picture must be half opaque or more; for 128 by 128 pixels that
      // means over 1638.
      EXPECT_GT(CountOpaque(*image), image->width * image->height / 10);
    }
    for (const Part& part : kGameplayParts) {
      // The parentheses are needed: .* binds more loosely than the plain dot, so without them
      // .image would be looked up on the member pointer.
      const auto image = ReadImage(PencilFolder() / (pencil.*part.sprite).image);
      ASSERT_TRUE(image) << part.name;
      EXPECT_TRUE(ClearBorder(*image)) << part.name << " is cut off";
    }
  }
}

TEST(PencilsContent, TheProgressBackIsTheFrontsSilhouetteInMutedGrey) {
  for (const PencilData& pencil : Load("pencils.json").Pencils) {
    SCOPED_TRACE(pencil.ID);
    const auto back = ReadImage(PencilFolder() / pencil.BackInProgress.image);
    const auto front = ReadImage(PencilFolder() / pencil.FrontInProgress.image);
    ASSERT_TRUE(back && front);
    int differentCoverage = 0;
    for (int y = 0; y < back->height; ++y) {
      for (int x = 0; x < back->width; ++x) {
        const Rgba8 b = back->Pixel(x, y);
        // Counts the pixels that only one of the two pictures covers. It comes before the skip
        // below so that pixels solid in the front but clear in the back are counted as well.
        differentCoverage += (b.a >= 128) != (front->Pixel(x, y).a >= 128) ? 1 : 0;
        if (b.a < 128) continue;
        const int lowest = std::min({b.r, b.g, b.b});
        const int highest = std::max({b.r, b.g, b.b});
        // Grey is judged by the spread of the channels: (180, 185, 190) spreads by 10 and passes,
        // (180, 185, 210) spreads by 30 and fails.
        ASSERT_LE(highest - lowest, 20) << "a colourful pixel at " << x << ", " << y;
        ASSERT_GT(lowest, 120) << "a dark pixel at " << x << ", " << y;
        ASSERT_LT(highest, 235) << "a white pixel at " << x << ", " << y;
      }
    }
    // Smoothed edges may differ a little, so up to half a percent is tolerated: with 10,000 solid
    // pixels in the front, fewer than 50 may disagree.
    EXPECT_LT(differentCoverage, CountOpaque(*front) / 200) << "the silhouette does not match the pencil";
  }
}

TEST(PencilsContent, TheInGamePartsShareOneCanvasAndPivot) {
  for (const PencilData& pencil : Load("pencils.json").Pencils) {
    SCOPED_TRACE(pencil.ID);
    const auto body = ReadImage(PencilFolder() / pencil.GameplayPencilColorBody.image);
    ASSERT_TRUE(body);
    for (const Part& part : kGameplayParts) {
      const SpriteAsset& sprite = pencil.*part.sprite;
      // With equal pivot, scale and picture size, parts placed at one position line up pixel for
      // pixel; a difference in any of them would shift or stretch one part against the others.
      EXPECT_EQ(sprite.pivot, pencil.GameplayPencilColorBody.pivot) << part.name;
      EXPECT_EQ(sprite.pixelsPerUnit, pencil.GameplayPencilColorBody.pixelsPerUnit) << part.name;
      const auto image = ReadImage(PencilFolder() / sprite.image);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->width, body->width) << part.name;
      EXPECT_EQ(image->height, body->height) << part.name;
    }
  }
}

// The pixel of the image under a sprite's pivot (x from the left, y from the top).
std::pair<int, int> PivotPixel(const SpriteAsset& sprite, const Image& image) {
  // The pivot is a fraction measured from the lower left while image rows count down from the top,
  // hence the 1 - y. A pivot of (0.25, 0.25) in a picture of 200 by 400 gives pixel (50, 300).
  return {static_cast<int>(sprite.pivot.x * static_cast<float>(image.width)),
          static_cast<int>((1 - sprite.pivot.y) * static_cast<float>(image.height))};
}

TEST(PencilsContent, ThePencilLeansUpRightFromItsDrawingPointAboutOneAndAHalfUnitsLong) {
  for (const PencilData& pencil : Load("pencils.json").Pencils) {
    SCOPED_TRACE(pencil.ID);
    // The box starts inside out, so the first solid pixel sets all four sides. If nothing is
    // solid, right stays at -1 and the checks below fail.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    std::optional<Image> body;
    for (const Part& part : kGameplayParts) {
      // The shadow would stretch the box beyond the pencil itself. The string_view makes this
      // compare the text; two plain char pointers would compare addresses.
      if (std::string_view(part.name) == "shadow") continue;
      const auto image = ReadImage(PencilFolder() / (pencil.*part.sprite).image);
      ASSERT_TRUE(image);
      for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
          if (image->Pixel(x, y).a < 128) continue;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
      // Only the size of this picture is used, to turn the pivot into pixels. The first part will
      // do, as the test above requires all parts to have the same size.
      if (!body) body = image;
    }
    const auto [pivotX, pivotY] = PivotPixel(pencil.PencilTip, *body);
    // The drawing point is the lowest, leftmost end; the pencil rises to the right.
    EXPECT_LE(pivotX - left, 12);
    // Rows grow downwards, so bottom - pivotY is how far the pencil reaches below its drawing
    // point, and pivotY - top how far it rises above it.
    EXPECT_LE(bottom - pivotY, 12);
    EXPECT_GT(right - pivotX, 100);
    EXPECT_GT(pivotY - top, 150);
    // The length is the diagonal of the box in world units. A box of 180 by 240 pixels has a
    // diagonal of 300, which at 200 pixels per unit is 1.5.
    const double length = std::hypot(right - left, bottom - top) / pencil.PencilTip.pixelsPerUnit;
    EXPECT_GT(length, 1.4);
    EXPECT_LT(length, 1.8);
  }
}

TEST(PencilsContent, TheTintedPartsAreGreyAndTheTipCoversTheDrawingPoint) {
  for (const PencilData& pencil : Load("pencils.json").Pencils) {
    SCOPED_TRACE(pencil.ID);
    for (const SpriteAsset* sprite : {&pencil.GameplayPencilColorBody, &pencil.PencilTip}) {
      const auto image = ReadImage(PencilFolder() / sprite->image);
      ASSERT_TRUE(image);
      int lit = 0;
      for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
          const Rgba8 p = image->Pixel(x, y);
          if (p.a == 0) continue;
          // The channels must match exactly here, unlike the progress back, where a spread of up
          // to 20 still passes as grey.
          ASSERT_TRUE(p.r == p.g && p.g == p.b) << sprite->image << " has colour at " << x << ", " << y;
          lit += p.a >= 128 && p.r >= 240 ? 1 : 0;
        }
      }
      // White where the light falls, so the tint shows the drawing colour itself.
      EXPECT_GT(lit, 0) << sprite->image;
    }
    const auto tip = ReadImage(PencilFolder() / pencil.PencilTip.image);
    ASSERT_TRUE(tip);
    const auto [pivotX, pivotY] = PivotPixel(pencil.PencilTip, *tip);
    // PivotPixel cuts off fractions and can land up to a pixel away from the true point, so the
    // whole 3 by 3 block around it must be covered.
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        EXPECT_GE(tip->Pixel(pivotX + dx, pivotY + dy).a, 128) << "around the pivot " << dx << ", " << dy;
      }
    }
  }
}

TEST(PencilsContent, TheShadowIsSoftTranslucentAndDark) {
  for (const PencilData& pencil : Load("pencils.json").Pencils) {
    SCOPED_TRACE(pencil.ID);
    const auto shadow = ReadImage(PencilFolder() / pencil.Shadow.image);
    ASSERT_TRUE(shadow);
    int strongest = 0;
    std::set<int> alphas;
    for (int y = 0; y < shadow->height; ++y) {
      for (int x = 0; x < shadow->width; ++x) {
        const Rgba8 p = shadow->Pixel(x, y);
        if (p.a == 0) continue;
        // The int is spelled out because strongest and the alpha channel have different types,
        // from which std::max cannot deduce one.
        strongest = std::max<int>(strongest, p.a);
        alphas.insert(p.a);
        // Colour is too coarse in nearly clear pixels to be judged. Cairo stores it multiplied by
        // alpha, so at alpha 2 a stored channel of 1 reads back as about 127, which would wrongly
        // count as light.
        if (p.a >= 16) {
          ASSERT_LT(std::max({p.r, p.g, p.b}), 100) << "a light shadow pixel at " << x << ", " << y;
        }
      }
    }
    // The darkest spot must have an alpha from 31 to 127: strong enough to be seen, yet less than
    // half opaque.
    EXPECT_GT(strongest, 30);
    EXPECT_LT(strongest, 128);
    // The set holds each distinct alpha above 0 once. A hard-edged shadow of one strength would
    // give only a few values, while a blurred one passes through many.
    EXPECT_GT(alphas.size(), 20u) << "a soft edge fades through many steps";
  }
}

}  // namespace
}  // namespace pb::art_gen
