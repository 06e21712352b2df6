/*
 * Creates GL textures from decoded images and tracks which pixels changed between two revisions.
 * FromPng decodes and passes on to FromImage, which flips the rows and has Allocate make the
 * storage. Uploads and storage exchanges report to MarkContentChanged, which takes a new revision
 * and records the write in a small ring; ChangedSince follows that ring backwards and joins the
 * rectangles.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/png.h"
#include "platform/render/revision.h"

namespace pb {
namespace {

GLint GlFilter(FilterMode filter) { return filter == FilterMode::point ? GL_NEAREST : GL_LINEAR; }

// GL wants the bottom row first, with one or four channels.
std::vector<std::uint8_t> BottomRowFirst(const Image& image, int channels) {
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  std::vector<std::uint8_t> out(width * height * static_cast<std::size_t>(channels));
  if (image.channels() == channels) {
    // Same layout: whole rows, only their order flips.
    const std::size_t rowBytes = width * static_cast<std::size_t>(channels);
    for (std::size_t y = 0; y < height; ++y)
      std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                  out.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * rowBytes));
    return out;
  }
  // Images whose channel count differs get here, such as RGB24 going to four channels. Row 0 of a
  // three-row image lands in output row 2.
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = out.data() + static_cast<std::size_t>(image.height - 1 - y) * width * channels;
    for (int x = 0; x < image.width; ++x) {
      const Rgba8 p = image.Pixel(x, y);
      std::uint8_t* texel = row + static_cast<std::size_t>(x) * channels;
      texel[0] = p.r;
      if (channels == 4) {
        texel[1] = p.g;
        texel[2] = p.b;
        texel[3] = p.a;
      }
    }
  }
  return out;
}

}  // namespace

Texture::Texture(PixelSize size, TextureFormat format, FilterMode filter)
    : _size(size), _format(format), _filter(filter) {}

Texture::~Texture() {
  // The handle is still 0 if Allocate found no device. Once the context is gone, the number may
  // name a texture of a newer one.
  if (_handle != 0 && !_contextAlive.expired()) glDeleteTextures(1, &_handle);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, FilterMode filter) {
  assert(!image.empty() &&
         image.pixels.size() == static_cast<std::size_t>(image.width) *
                                    static_cast<std::size_t>(image.height) *
                                    static_cast<std::size_t>(image.channels()) &&
         "texture from an empty or inconsistent image");
  const bool red = image.format == ImageFormat::r8;
  std::shared_ptr<Texture> texture(
      new Texture({image.width, image.height}, red ? TextureFormat::r8 : TextureFormat::rgba8, filter));
  // With asserts compiled out, an empty image yields a texture without GL storage, not null.
  if (image.empty()) return texture;
  const std::vector<std::uint8_t> texels = BottomRowFirst(image, red ? 1 : 4);
  texture->Allocate(texels.data());
  return texture;
}

std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes, std::string& error, FilterMode filter) {
  std::optional<Image> image = DecodePng(bytes, error);
  if (!image) return nullptr;
  return FromImage(*image, filter);
}

void Texture::Allocate(const void* rgbaOrRed) {
  detail::GpuDevice* device = detail::GpuDevice::Require("creating a texture");
  // Leaves the handle at 0, so IsLive() is false and neither SetFilter nor the destructor calls
  // GL.
  if (device == nullptr) return;
  _contextAlive = device->Lifetime();
  MarkContentChanged();
  glGenTextures(1, &_handle);
  glBindTexture(GL_TEXTURE_2D, _handle);
  // Rows are packed without padding: a red row 3 pixels wide is 3 bytes, while GL's default
  // alignment of 4 would skip a byte after each.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool red = _format == TextureFormat::r8;
  glTexImage2D(GL_TEXTURE_2D, 0, red ? GL_R8 : GL_RGBA8, _size.width, _size.height, 0, red ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, rgbaOrRed);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Needed for more than looks: GL's default minifying filter expects mipmaps, and with none the
  // texture would be incomplete. It works only after `_contextAlive` and `_handle` are set, as
  // SetFilter otherwise returns early.
  SetFilter(_filter);
}

// Adds a link from the old revision to the new one, overwriting the oldest of the four. Clipping
// keeps a rectangle that reaches past the edge from widening later unions. Even a write clipped to
// nothing takes a revision, so the chain has no gaps.
void Texture::MarkContentChanged(IntRect within) {
  const std::uint64_t before = _contentRevision;
  _contentRevision = detail::NextRevision();
  _lastWrites[_nextWrite] = {before, _contentRevision,
                             Intersection(within, {0, 0, _size.width, _size.height})};
  _nextWrite = (_nextWrite + 1) % _lastWrites.size();
}

// Follows the links from the current revision back to `revision`. After writes 5 to 8, 8 to 9 and
// 9 to 12, asking for 8 joins the last two rectangles and asking for 12 gives an empty one. Asking
// for 7, which this texture never had, misses every link and gives the whole texture.
IntRect Texture::ChangedSince(std::uint64_t revision) const {
  const IntRect whole{0, 0, _size.width, _size.height};
  IntRect changed;
  std::uint64_t reached = _contentRevision;
  // From the newest write back, each one starting where the one before it ended.
  for (std::size_t i = 0; i < _lastWrites.size() && reached != revision; ++i) {
    // The newest write sits just behind `_nextWrite`. Adding the size first keeps the unsigned
    // index from wrapping: `_nextWrite` 0 and i 0 give slot 3.
    const Write& write = _lastWrites[(_nextWrite + _lastWrites.size() - 1 - i) % _lastWrites.size()];
    // An unused slot has `after` 0: the history ended before `revision` was met.
    if (write.after != reached || write.after == 0) return whole;
    changed = Union(changed, write.rect);
    reached = write.before;
  }
  return reached == revision ? changed : whole;
}

void Texture::SetFilter(FilterMode filter) {
  _filter = filter;
  // The choice is stored even without a live texture, and ExchangeStorage applies it to whatever
  // storage arrives later.
  if (_handle == 0 || _contextAlive.expired()) return;
  glBindTexture(GL_TEXTURE_2D, _handle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(filter));
}

void Texture::SwapStorage(Texture& other) {
  assert(_size == other._size && "swapping storage of textures of different sizes");
  ExchangeStorage(other);
}

void Texture::ExchangeStorage(Texture& other) {
  // The format is not swapped with the storage, so it has to be the same on both sides.
  assert(_format == other._format && "exchanging storage of textures of different formats");
  std::swap(_size, other._size);
  std::swap(_handle, other._handle);
  std::swap(_contextAlive, other._contextAlive);
  // Must follow the size swap, because it marks the whole of the current size. Revisions are not
  // swapped: both textures take new ones, so anyone holding an earlier revision of either sees a
  // change.
  MarkContentChanged();
  other.MarkContentChanged();
  // Filtering lives in the GL texture: each keeps its own.
  SetFilter(_filter);
  other.SetFilter(other._filter);
}

}  // namespace pb
