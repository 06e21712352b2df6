/*
 * Converts between Image and PNG bytes in memory through the stb libraries. Encoding checks that
 * the pixel count fits the size, then collects the output in a string through a callback. Decoding
 * reads the header first, and decodes pixels only once the size is accepted.
 */
#include "platform/render/png.h"

#include <climits>
#include <cstddef>

#include "platform/error_log.h"

// Static so that no other user of stb in the program can clash with these definitions.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace pb {
namespace {

// stb may hand over the file in several pieces, so each is appended to the string passed as
// `context`.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const Image& image) {
  // Widened before multiplying, so large sizes do not overflow int. A 3x2 image with 4 channels
  // needs 24 bytes.
  const std::size_t expected = static_cast<std::size_t>(image.width) *
                               static_cast<std::size_t>(image.height) *
                               static_cast<std::size_t>(image.channels());
  if (image.empty() || image.pixels.size() != expected) {
    LogError("cannot encode a PNG of an empty or inconsistent image (" + std::to_string(image.width) + "x" +
             std::to_string(image.height) + ", " + std::to_string(image.pixels.size()) + " bytes)");
    return {};
  }
  std::string png;
  const int stride = image.width * image.channels();
  if (stbi_write_png_to_func(&AppendBytes, &png, image.width, image.height, image.channels(),
                             image.pixels.data(), stride) == 0) {
    LogError("PNG encoding failed");
    return {};
  }
  return png;
}

std::optional<Image> DecodePng(std::string_view bytes, std::string& error) {
  // stb takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "not a PNG image: " + std::to_string(bytes.size()) + " bytes";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    error = std::string("not a PNG image: ") + stbi_failure_reason();
    return std::nullopt;
  }
  if (width > kMaxImageSide || height > kMaxImageSide) {
    error = "PNG image too large: " + std::to_string(width) + "x" + std::to_string(height) + " (at most " +
            std::to_string(kMaxImageSide) + "x" + std::to_string(kMaxImageSide) + ")";
    return std::nullopt;
  }
  // The final 4 makes stb deliver RGBA whatever the file holds. `channels` still receives the
  // file's own count, so the copy below multiplies by 4 instead.
  stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (decoded == nullptr) {
    error = std::string("broken PNG image: ") + stbi_failure_reason();
    return std::nullopt;
  }
  Image image{width, height, ImageFormat::rgba32, {}};
  image.pixels.assign(decoded,
                      decoded + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // The buffer belongs to stb's allocator and is released here, after its pixels were copied.
  stbi_image_free(decoded);
  return image;
}

}  // namespace pb
