// PNG files in and out: round trips, and outside bytes that must be refused.
#include <gtest/gtest.h>

#include "platform/error_log.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// Every channel changes at its own rate, so swapped axes, rows or channels show up as wrong
// values. The casts keep the low eight bits: at x = 7, 280 becomes 24.
Image Gradient(int width, int height, ImageFormat format) {
  Image image = Image::Blank(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.SetPixel(x, y,
                     {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40),
                      static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x)});
  return image;
}

class PngRoundTripTest : public ::testing::TestWithParam<ImageFormat> {};

TEST_P(PngRoundTripTest, DecodesWhatWasEncoded) {
  // Unequal sides make a swap of width and height fail.
  const Image original = Gradient(5, 3, GetParam());
  const std::string png = EncodePng(original);
  ASSERT_FALSE(png.empty());
  std::string error;
  const std::optional<Image> decoded = DecodePng(png, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  // Decoding gives rgba32 for all three encoded formats, so callers handle one layout.
  EXPECT_EQ(decoded->format, ImageFormat::rgba32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      Rgba8 expected = original.Pixel(x, y);
      // One channel comes back as opaque grey: pixel (2, 1) holds red 80 and decodes to (80, 80,
      // 80, 255).
      if (GetParam() == ImageFormat::r8) expected = {expected.r, expected.r, expected.r, 255};  // grey PNG
      EXPECT_EQ(decoded->Pixel(x, y), expected) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PngRoundTripTest,
                         ::testing::Values(ImageFormat::r8, ImageFormat::rgb24, ImageFormat::rgba32));

std::string ValidPng() { return EncodePng(Gradient(16, 16, ImageFormat::rgb24)); }

// `bytes` is a std::string because PNG data contains zero bytes, which would end a C string early.
// `expectedReason` needs to be only a part of the error.
struct RefusedCase {
  const char* name;
  std::string bytes;
  const char* expectedReason;
};

class RefusedPngTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPngTest, IsRefusedWithAReason) {
  const RefusedCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(DecodePng(c.bytes, error));
  EXPECT_NE(error.find(c.expectedReason), std::string::npos) << error;
}

// The cases fail at different depths. Eight bytes are just the PNG signature and still count as no
// PNG, while half a file is recognised and then found broken. The oversized images do get encoded,
// so their refusal comes from DecodePng. Names become part of the test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPngTest,
    ::testing::Values(RefusedCase{"empty", "", "not a PNG image"},
                      RefusedCase{"text", "this is not an image at all", "not a PNG image"},
                      RefusedCase{"signatureOnly", ValidPng().substr(0, 8), "not a PNG image"},
                      RefusedCase{"truncated", ValidPng().substr(0, ValidPng().size() / 2),
                                  "broken PNG image"},
                      RefusedCase{"tooWide", EncodePng(Image::Blank(kMaxImageSide + 1, 1, ImageFormat::r8)),
                                  "too large: 4097x1"},
                      RefusedCase{"tooTall", EncodePng(Image::Blank(1, kMaxImageSide + 1, ImageFormat::r8)),
                                  "too large: 1x4097"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The other side of the limit from the tooWide case: 4096 is accepted, 4097 refused.
TEST(PngTest, TheLargestAllowedSizeDecodes) {
  std::string error;
  const auto decoded = DecodePng(EncodePng(Image::Blank(kMaxImageSide, 2, ImageFormat::r8)), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, kMaxImageSide);
}

TEST(PngTest, EncodingAnInconsistentImageIsLoggedAndGivesNothing) {
  ErrorLogCapture log;
  // 4 × 4 pixels of three bytes need 48 bytes, but only 10 are there.
  Image broken{4, 4, ImageFormat::rgb24, std::vector<std::uint8_t>(10)};
  EXPECT_TRUE(EncodePng(broken).empty());
  EXPECT_TRUE(EncodePng(Image{}).empty());
  // One entry for the short buffer and one for the default-made image.
  EXPECT_EQ(log.Count("cannot encode a PNG"), 2);
}

TEST(PngTest, TextureFromPngRefusesBadBytesAndLoadsGoodOnes) {
  // Creating a texture needs the graphics context, so this stops the run at once if there is none.
  TestContext();
  std::string error;
  EXPECT_EQ(Texture::FromPng("garbage", error), nullptr);
  EXPECT_NE(error.find("not a PNG image"), std::string::npos);
  auto texture = Texture::FromPng(ValidPng(), error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->size(), (PixelSize{16, 16}));
  // The PNG was encoded from rgb24; the texture has four channels because decoding always widens
  // to rgba32.
  EXPECT_EQ(texture->format(), TextureFormat::rgba8);
}

}  // namespace
}  // namespace pb::testing
