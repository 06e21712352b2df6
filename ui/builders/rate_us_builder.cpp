/*
 * Builds the rating pop-up in code, including its star and button pictures, which are computed
 * pixel by pixel instead of loaded. RateUsPopUpTemplate wraps the work in a callable that
 * instantiates an object in the active scene and hands it to BuildRateUsPopup. That function draws
 * the sprites first, since the star row and the rate button both take them, then lays out the
 * panel and stores pointers to the interactive parts in the RateUsPopup component. When the look
 * has no rounded texture, the sprites stay null and flat colours take their place.
 */
#include "ui/builders/rate_us_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/animation/animation.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/close_button_controller.h"
#include "ui/qiro/star_item.h"
#include "ui/qiro/stars_bar.h"
#include "ui/rate_us_button_controller.h"
#include "ui/rate_us_popup.h"

namespace pb {
namespace {

using namespace rate_us_layout;
using Qiro_UI::Elements::StarItem;
using Qiro_UI::Elements::StarsBar;

constexpr int kStarCount = 5;
constexpr Color kWarmHeader{1.0f, 0.62f, 0.32f, 1};
constexpr Color kCream{1.0f, 0.96f, 0.88f, 1};
constexpr int kTexture = 128;
constexpr int kButtonTexture = 96;
// Doubles as the slice border of the rate button, so the curved corners stay inside the border. It
// must not exceed half of kButtonTexture, or the clamp bounds in MakeButtonTexture would cross;
// now they are 40 and 56.
constexpr int kButtonRadius = 40;
// Samples per pixel side, so 4 means 16 distance tests per star pixel; the cost grows with its
// square.
constexpr int kSupersampling = 4;

// Channels run from 0 to 1; alpha travels separately because it comes from shape coverage.
struct Rgb {
  float r, g, b;
};

Rgba8 ToPixel(Rgb colour, float alpha) {
  const auto channel = [](float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b), channel(alpha)};
}

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

using StarCorners = std::array<std::pair<float, float>, 10>;

// The corners of a five-pointed star centred in a unit square, its top point up.
StarCorners MakeStarCorners() {
  // Radii as shares of the texture's side. Even corners take the outer one and odd corners the
  // inner one, 36 degrees apart.
  constexpr float kOuter = 0.47f;
  constexpr float kInner = 0.20f;
  StarCorners corners{};
  for (int i = 0; i < 10; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    const float radius = i % 2 == 0 ? kOuter : kInner;
    // y grows downwards, so subtracting the cosine puts corner 0 on top, at 0.53 - 0.47 = 0.06.
    // The lower tips reach only about 0.91, and the centre at 0.53 instead of 0.5 evens out the
    // two margins.
    corners[static_cast<std::size_t>(i)] = {0.5f + radius * std::sin(angle),
                                            0.53f - radius * std::cos(angle)};
  }
  return corners;
}

// Signed distance from (x, y) to the star's outline (negative inside).
float StarDistance(const StarCorners& corners, float x, float y) {
  float nearest = 1;
  bool inside = false;
  // j trails i by one and starts at the last corner, so the closing edge is covered too.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const auto [ax, ay] = corners[i];
    const auto [bx, by] = corners[j];
    // Even-odd test: each edge crossed by a ray towards greater x flips the flag. The first
    // condition also rules out horizontal edges, which would divide by zero.
    if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
    const float ex = bx - ax, ey = by - ay;
    // Position of the closest point along the edge, clamped so that beyond either end the distance
    // is measured to the corner itself.
    const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    nearest = std::min(nearest, std::hypot(x - ax - t * ex, y - ay - t * ey));
  }
  return inside ? -nearest : nearest;
}

// A star with a darker rim and a soft top-lit fill, drawn with supersampled edges.
std::shared_ptr<Texture> MakeStarTexture(Rgb top, Rgb bottom, Rgb rim) {
  Image image = Image::Blank(kTexture, kTexture, ImageFormat::rgba32);
  // In unit-square terms, so about 4.5 of the 128 pixels.
  constexpr float kRim = 0.035f;
  const StarCorners corners = MakeStarCorners();
  for (int py = 0; py < kTexture; ++py) {
    for (int px = 0; px < kTexture; ++px) {
      float coverage = 0, rimShare = 0;
      for (int sy = 0; sy < kSupersampling; ++sy) {
        for (int sx = 0; sx < kSupersampling; ++sx) {
          const float x =
              (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSupersampling) / kTexture;
          const float y =
              (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSupersampling) / kTexture;
          const float distance = StarDistance(corners, x, y);
          if (distance < 0) {
            coverage += 1;
            if (distance > -kRim) rimShare += 1;
          }
        }
      }
      // Leaves pixels outside the star as they were and avoids dividing by zero below.
      if (coverage == 0) continue;
      const float fillShade = static_cast<float>(py) / kTexture;
      const Rgb fill = Mix(top, bottom, fillShade);
      // The rim share is divided by the samples that hit, not by all 16, so edge pixels keep their
      // full colour and only alpha fades. With 8 hits, all in the rim, the pixel is pure rim
      // colour at alpha 0.5.
      image.SetPixel(
          px, py, ToPixel(Mix(fill, rim, rimShare / coverage), coverage / (kSupersampling * kSupersampling)));
    }
  }
  return Texture::FromImage(image);
}

// A rounded button face with a gentle top-to-bottom gradient, sliced like the look's rounded square.
std::shared_ptr<Texture> MakeButtonTexture(Rgb top, Rgb bottom) {
  Image image = Image::Blank(kButtonTexture, kButtonTexture, ImageFormat::rgba32);
  const float r = kButtonRadius;
  const float size = kButtonTexture;
  for (int y = 0; y < kButtonTexture; ++y) {
    for (int x = 0; x < kButtonTexture; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Distance to the inner square from 40 to 56. It is zero within that square, straight along
      // the sides and round at the corners, so one formula serves the whole face.
      const float distance = std::hypot(px - std::clamp(px, r, size - r), py - std::clamp(py, r, size - r));
      // Fades over one pixel around the radius. A pixel at the middle of a side is 39.5 away and
      // stays opaque; the corner pixel is about 55.9 away and gets zero.
      const float coverage = std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
      image.SetPixel(x, y, ToPixel(Mix(top, bottom, py / size), coverage));
    }
  }
  return Texture::FromImage(image);
}

struct Sprites {
  std::shared_ptr<Texture> emptyStar, fullStar, rateOff, rateOn;
};

// The pop-up's own sprites; none without graphics (the images then draw plain shapes).
Sprites MakeSprites(const UiLook& look) {
  if (!look.rounded) return {};
  return {.emptyStar = MakeStarTexture({0.93f, 0.91f, 0.96f}, {0.84f, 0.81f, 0.90f}, {0.68f, 0.64f, 0.78f}),
          .fullStar = MakeStarTexture({1.0f, 0.86f, 0.30f}, {1.0f, 0.62f, 0.12f}, {0.90f, 0.45f, 0.08f}),
          .rateOff = MakeButtonTexture({0.80f, 0.79f, 0.83f}, {0.70f, 0.69f, 0.74f}),
          .rateOn = MakeButtonTexture({1.0f, 0.58f, 0.30f}, {0.93f, 0.36f, 0.22f})};
}

// Adds the stars from left to right and registers them in the bar in that order. The bar receives
// plain pointers to components that live on the row's children.
StarsBar& BuildStars(GameObject& panel, const Sprites& sprites, float top) {
  const float width = kStarCount * kStarSize + (kStarCount - 1) * kStarGap;
  GameObject& row = MakeRect(panel, "Stars", {0.5f, 1}, {width, kStarSize}, {0, -top});
  auto& bar = row.AddComponent<StarsBar>();
  for (int i = 0; i < kStarCount; ++i) {
    // Centre of star i relative to the row's middle; for i = 2 the terms cancel to 0, so the third
    // star sits in the centre.
    const float x = -width / 2 + kStarSize / 2 + static_cast<float>(i) * (kStarSize + kStarGap);
    GameObject& star =
        MakeRect(row, "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {kStarSize, kStarSize}, {x, 0});
    auto& image = star.AddComponent<UIImageElement>();
    if (!sprites.emptyStar) image.color = look::kRow;
    star.AddComponent<Button>();
    auto& item = star.AddComponent<StarItem>();
    item.m_emptySprite = sprites.emptyStar;
    item.m_fullSprite = sprites.fullStar;
    bar.m_stars.push_back(&item);
  }
  return bar;
}

RateUsButtonController& BuildRateButton(GameObject& panel, const UiLook& look, const Sprites& sprites) {
  GameObject& object =
      MakeRect(panel, "RateButton", {0.5f, 0}, {kRateButtonWidth, kRateButtonHeight}, {0, 70});
  auto& image = object.AddComponent<UIImageElement>();
  // White leaves the sprite's own gradient untinted; without sprites the colour itself has to make
  // the button visible.
  image.color = sprites.rateOn ? Color{1, 1, 1, 1} : kWarmHeader;
  image.border = {kButtonRadius, kButtonRadius, kButtonRadius, kButtonRadius};
  image.borderScale = 1.4f;
  object.AddComponent<Button>();
  object.AddComponent<CanvasGroup>();
  auto& button = object.AddComponent<RateUsButtonController>();
  button.offSprite = sprites.rateOff;
  button.onSprite = sprites.rateOn;
  AddLocalizedLabel(MakeStretched(object, "Label", 18), look, "rate", 76, TextType::Header, true);
  return button;
}

}  // namespace

// Adds the RectTransform and Canvas itself, so it expects a root without them. The four sprites
// are drawn anew on each call.
RateUsPopup& BuildRateUsPopup(GameObject& root, const UiLook& look) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  AddHiddenGroup(root);
  MakeStretched(root, "Dim").AddComponent<UIImageElement>().color = look::kDim;
  const Sprites sprites = MakeSprites(look);

  GameObject& panel = MakeRect(root, "Panel", {0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, {0, -40});
  AddRoundedImage(panel, look, kCream);
  // The 60-high strip below starts 270 down and so ends level with this 330-high header; change
  // these numbers together.
  GameObject& header = MakeRect(panel, "Header", {0.5f, 1}, {kPanelWidth, 330});
  AddRoundedImage(header, look, kWarmHeader);
  // The header's lower corners are squared off: it meets the card in a straight line.
  MakeRect(panel, "HeaderEdge", {0.5f, 1}, {kPanelWidth, 60}, {0, -270})
      .AddComponent<UIImageElement>()
      .color = kWarmHeader;

  GameObject& badge = MakeRect(panel, "Badge", {0.5f, 1}, {kBadgeSize, kBadgeSize}, {0, kBadgeSize * 0.45f});
  AddDisc(badge, look, kBadgeSize, kCream);
  GameObject& badgeInner = MakeRect(badge, "Ring", {0.5f, 0.5f}, {kBadgeSize - 28, kBadgeSize - 28});
  AddDisc(badgeInner, look, kBadgeSize - 28, kWarmHeader);
  MakeIcon(badge, look, "rate", kBadgeSize * 0.62f);

  AddLocalizedLabel(MakeRect(panel, "Title", {0.5f, 1}, {kPanelWidth - 120, 130}, {0, -165}), look,
                    "rate_us_header", 88, TextType::Header, true);
  AddLocalizedLabel(MakeRect(panel, "Question", {0.5f, 1}, {kPanelWidth - 110, 120}, {0, -400}), look,
                    "rate_us_question", 62, TextType::Description, true);

  auto& popUp = root.AddComponent<RateUsPopup>();
  popUp.m_stars = &BuildStars(panel, sprites, 560);
  popUp.m_rateButton = &BuildRateButton(panel, look, sprites);

  auto& close = MakeButton<CloseButtonController>(
      panel, "CloseButton", look, {1, 1}, {kCloseSize, kCloseSize}, {-30, -30}, look::kPaper.WithAlpha(0.3f));
  // The close button starts hidden apart from the rest of the pop-up, which gets it through
  // m_closeButton. The dereference relies on MakeButton having added a CanvasGroup.
  HideGroup(*close.gameObject().GetComponent<CanvasGroup>());
  MakeIcon(close.gameObject(), look, "close", kCloseSize * 0.66f);
  popUp.m_closeButton = &close;

  AddOpeningPop(popUp, root, panel.transform(), kPanelPop);
  popUp.hideDuration = kHideSeconds;
  return popUp;
}

// The returned callable shares ownership of the look, which therefore lives as long as the
// template does; it must not be null. The inner callback only borrows it. The scene is looked up
// on each call, so the pop-up goes to whichever is active then.
RateUsService::PopUpTemplate RateUsPopUpTemplate(std::shared_ptr<const UiLook> look) {
  return [look = std::move(look)](Container& container) -> GameObject& {
    return container.Instantiate(container.Resolve<Engine>().activeScene(), nullptr, "RateUsPopUp",
                                 [&look](GameObject& object) { BuildRateUsPopup(object, *look); });
  };
}

}  // namespace pb
