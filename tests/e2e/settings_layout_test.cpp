// The settings window opened by a scripted tap over a level, on small, middle and tall phone screens:
// every control lies on the screen, is drawn where the layout says and can be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/png.h"
#include "tests/e2e/run_files.h"
#include "tests/e2e/settings_fixture.h"

namespace pb::e2e {
namespace {

// The smallest text a player can read comfortably on a phone, in screen pixels.
constexpr float kMinTextPixels = 14;
// The smallest touch target, in screen pixels (about 7 mm on the smallest phone screen).
constexpr float kMinTouchPixels = 40;

struct Control {
  const char* name;     // the control's object
  const char* visible;  // what of it must be drawn fully opaque (the control itself or its icon)
  bool touchable;
};
const Control kControls[] = {
    {"Title", "Title", false},
    {"CloseButton", "close", true},
    {"SoundButton", "SoundButton", true},
    {"MusicButton", "MusicButton", true},
    {"VibrationButton", "VibrationButton", true},
    {"SupportButton", "SupportButton", true},
};

struct LayoutCase {
  const char* name;
  ScreenSize size;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

int Difference(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
int Luminance(Rgba8 c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// The pixels of the element's rectangle, less a margin of `inset` pixels (rounded corners).
std::vector<Rgba8> PixelsOf(const Image& screen, const UiElement& element, int inset) {
  std::vector<Rgba8> pixels;
  const int left = std::max(0, static_cast<int>(element.x) + inset);
  const int top = std::max(0, static_cast<int>(element.y) + inset);
  const int right = std::min(screen.width, static_cast<int>(element.x + element.width) - inset);
  const int bottom = std::min(screen.height, static_cast<int>(element.y + element.height) - inset);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) pixels.push_back(screen.Pixel(x, y));
  return pixels;
}

bool Overlap(const UiElement& a, const UiElement& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class SettingsLayout : public SettingsFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(SettingsLayout, EveryControlIsOnScreenAndLegibleOverTheLevel) {
  const ScreenSize size = GetParam().size;
  const auto width = static_cast<float>(size.width), height = static_cast<float>(size.height);
  const std::optional<UiElement> settingsButton = SettingsButton(size);
  ASSERT_TRUE(settingsButton);

  // A held finger draws some of the level first, then a tap opens the window over it.
  const TouchScript script = TouchScript{}.Hold(5, 65, width / 2, height * 0.6f).Tap(75, *settingsButton);
  const ScriptedRun run = RunScripted(script, 75 + kOpenedFrame, size);
  const std::vector<UiElement> window = ElementsUnder(run.interface, kPopUp);
  ASSERT_FALSE(window.empty()) << "the settings window is not drawn";

  std::string error;
  const std::optional<Image> screen = DecodePng(ReadText(run.screenshot).value_or(""), error);
  ASSERT_TRUE(screen) << run.screenshot << ": " << error;
  ASSERT_EQ(screen->width, size.width);
  ASSERT_EQ(screen->height, size.height);
  // The dimmed paper in the top-left corner, which no control covers.
  const Rgba8 background = screen->Pixel(1, 1);

  std::vector<UiElement> touchables;
  for (const Control& control : kControls) {
    SCOPED_TRACE(control.name);
    const std::optional<UiElement> element = FindElement(window, control.name);
    const std::optional<UiElement> visible =
        FindElement(ElementsUnder(window, control.name), control.visible);
    ASSERT_TRUE(element && visible) << "not drawn";
    EXPECT_GE(visible->alpha, 0.99f) << testing::PrintToString(*visible);

    EXPECT_GE(element->x, 0.f);
    EXPECT_GE(element->y, 0.f);
    EXPECT_LE(element->x + element->width, width + 0.5f);
    EXPECT_LE(element->y + element->height, height + 0.5f);
    if (control.touchable) {
      EXPECT_TRUE(element->interactable);
      EXPECT_GE(std::min(element->width, element->height), kMinTouchPixels)
          << testing::PrintToString(*element);
      touchables.push_back(*element);
    }

    // Its texts: big enough, inside their rectangles, and drawn in a colour that stands out.
    for (const UiElement& label : ElementsUnder(window, control.name)) {
      if (label.graphic != "label") continue;
      SCOPED_TRACE(testing::PrintToString(label));
      EXPECT_FALSE(label.text.empty());
      EXPECT_GE(label.fontPixels, kMinTextPixels);
      EXPECT_LE(label.textWidth, label.width + 1);
      EXPECT_LE(label.textHeight, label.height + 1);
      const std::vector<Rgba8> pixels = PixelsOf(*screen, label, 0);
      ASSERT_FALSE(pixels.empty());
      const auto [darkest, lightest] = std::ranges::minmax(pixels, {}, Luminance);
      EXPECT_GE(Luminance(lightest) - Luminance(darkest), 100) << "the text hardly stands out";
    }

    // On the screenshot its rectangle is drawn, not the dimmed screen behind it.
    const std::vector<Rgba8> pixels = PixelsOf(*screen, *element, 4);
    ASSERT_FALSE(pixels.empty());
    const auto drawn =
        std::ranges::count_if(pixels, [&](Rgba8 pixel) { return Difference(pixel, background) > 30; });
    EXPECT_GE(static_cast<double>(drawn), 0.9 * static_cast<double>(pixels.size()))
        << "mostly background-coloured on the screenshot";
  }

  for (std::size_t a = 0; a < touchables.size(); ++a)
    for (std::size_t b = a + 1; b < touchables.size(); ++b)
      EXPECT_FALSE(Overlap(touchables[a], touchables[b]))
          << touchables[a].path << " and " << touchables[b].path;

  // The title is the localised one and keeps clear of the close button.
  const std::optional<UiElement> title = FindElement(window, "Title");
  const std::optional<UiElement> close = FindElement(window, "CloseButton");
  ASSERT_TRUE(title && close);
  EXPECT_EQ(title->text, "Settings");
  EXPECT_LE(title->CentreX() + title->textWidth / 2, close->x) << "the title runs under the close button";

  // The level stays visible behind a translucent dimming layer over the whole screen.
  const std::optional<UiElement> dim = FindElement(window, "Dim");
  ASSERT_TRUE(dim);
  EXPECT_GT(dim->alpha, 0.2f);
  EXPECT_LT(dim->alpha, 0.8f);
  EXPECT_EQ(std::pair(dim->width, dim->height), std::pair(width, height));
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsLayout,
                         testing::Values(LayoutCase{"Small360x640", {360, 640}},
                                         LayoutCase{"Middle540x960", {540, 960}},
                                         LayoutCase{"Tall1080x2400", {1080, 2400}}),
                         CaseName<LayoutCase>);

}  // namespace
}  // namespace pb::e2e
