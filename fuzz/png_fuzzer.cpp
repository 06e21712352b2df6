// libFuzzer target: any bytes as a PNG file, as a saved screenshot or an icon is decoded. A picture is
// refused with a reason or decoded within the size limit, and what decodes encodes and decodes again to
// the same pixels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/render/png.h"

namespace {

constexpr std::size_t kMaxRoundTripBytes = 1024 * 1024 * 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<pb::Image> image = pb::DecodePng(pb::fuzz::AsText(data, size), error);
  if (!image) {
    PB_FUZZ_REQUIRE(!error.empty());
    return 0;
  }
  PB_FUZZ_REQUIRE(image->width >= 1 && image->width <= pb::kMaxImageSide);
  PB_FUZZ_REQUIRE(image->height >= 1 && image->height <= pb::kMaxImageSide);
  PB_FUZZ_REQUIRE(image->format == pb::ImageFormat::rgba32);
  PB_FUZZ_REQUIRE(image->pixels.size() ==
                  static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4);

  // Large pictures (a small file can declare 4096 x 4096) are only checked as decoded: encoding tens of
  // megabytes per input would stall the run.
  if (image->pixels.size() > kMaxRoundTripBytes) return 0;
  const std::string encoded = pb::EncodePng(*image);
  PB_FUZZ_REQUIRE(!encoded.empty());
  std::string againError;
  const std::optional<pb::Image> again = pb::DecodePng(encoded, againError);
  PB_FUZZ_REQUIRE(again && again->width == image->width && again->height == image->height);
  PB_FUZZ_REQUIRE(again->pixels == image->pixels);
  return 0;
}
