#pragma once
// A GPU texture. Texture coordinate (0, 0) is the lower-left corner of the picture: images (top row
// first) are flipped on upload, and pixel rectangles on a texture count from its lower-left corner.
//
// Creating a texture needs a live GraphicsContext. A texture that outlives the context becomes inert.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/geometry_types.h"
#include "platform/render/image.h"

namespace pb {

enum class TextureFormat { r8, rgba8 };
enum class FilterMode { point, linear };

class Texture {
 public:
  // An R8 image gives an R8 texture; RGB24 and RGBA32 give RGBA8 (RGB24 opaque).
  static std::shared_ptr<Texture> FromImage(const Image& image, FilterMode filter = FilterMode::linear);
  // Decodes with DecodePng (same limits); null with the reason in `error`.
  static std::shared_ptr<Texture> FromPng(std::string_view bytes, std::string& error,
                                          FilterMode filter = FilterMode::linear);

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  virtual ~Texture();

  int width() const { return _size.width; }
  int height() const { return _size.height; }
  PixelSize size() const { return _size; }
  TextureFormat format() const { return _format; }
  FilterMode filter() const { return _filter; }
  void SetFilter(FilterMode filter);

  // False once the context it was made on is gone (it then draws as white).
  bool IsLive() const { return _handle != 0 && !_contextAlive.expired(); }
  // The GL texture name, for the renderer's own code.
  unsigned nativeHandle() const { return _handle; }

  // Changes whenever the renderer writes the texture (upload, draw, blit; unique in the run). Writes
  // with GL calls of one's own must call MarkContentChanged.
  std::uint64_t contentRevision() const { return _contentRevision; }
  void MarkContentChanged() { MarkContentChanged({0, 0, _size.width, _size.height}); }
  // A write that changed only the pixels within `within`.
  void MarkContentChanged(IntRect within);
  // The pixels the writes since an earlier contentRevision() can have changed (their rectangles); the
  // whole texture when those writes are not all among the last few; empty when there were none.
  IntRect ChangedSince(std::uint64_t revision) const;

 protected:
  Texture(PixelSize size, TextureFormat format, FilterMode filter);
  // Allocates the GL storage (uninitialised when `rgbaOrRed` is null, rows bottom first otherwise).
  void Allocate(const void* rgbaOrRed);
  void SwapStorage(Texture& other);
  // Like SwapStorage, for textures of one format whose sizes may differ: the sizes go with the storage.
  void ExchangeStorage(Texture& other);

 private:
  PixelSize _size;
  TextureFormat _format;
  FilterMode _filter;
  unsigned _handle = 0;
  std::weak_ptr<const void> _contextAlive;
  std::uint64_t _contentRevision = 0;
  struct Write {
    std::uint64_t before = 0, after = 0;  // the revisions it went from and to
    IntRect rect;
  };
  std::array<Write, 4> _lastWrites{};  // a ring, `_nextWrite` the oldest
  std::size_t _nextWrite = 0;
};

}  // namespace pb
