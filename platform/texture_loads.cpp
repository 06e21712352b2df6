/*
 * Loads PNG files through the asset loader and keeps one entry, and so one texture, per path
 * string. Request creates the entry and starts the load, ReadPicture decodes the file, and
 * Complete makes the texture, gives the load back and raises the arrival event. Entry and running
 * load point at each other: the entry holds the handle, and _fileOfSlot leads from the handle's
 * slot back to the path. Paths are compared as text, so two spellings of one file are loaded
 * separately.
 */
#include "platform/texture_loads.h"

#include <cassert>
#include <utility>
#include <vector>

#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/render/image.h"
#include "platform/render/png.h"

namespace pb {
namespace {

// What the worker hands back: the decoded picture, made into a texture on the main thread.
struct DecodedPicture {
  Image image;
};

// Runs on the worker, so it touches neither the graphics context nor any TextureLoads state;
// Complete does that on the main thread.
std::shared_ptr<const DecodedPicture> ReadPicture(const std::string& file, std::string& error) {
  const std::optional<std::string> bytes = files::ReadWholeFile(file);
  if (!bytes) {
    error = "cannot read the file";
    return nullptr;
  }
  std::optional<Image> image = DecodePng(*bytes, error);
  if (!image) return nullptr;
  return std::make_shared<const DecodedPicture>(DecodedPicture{std::move(*image)});
}

// PlaceholderTexture is allocated as rgba8, so a picture in another format is converted before the
// two storages change places.
Image AsRgba(const Image& image) {
  if (image.format == ImageFormat::rgba32) return image;
  Image rgba = Image::Blank(image.width, image.height, ImageFormat::rgba32);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) rgba.SetPixel(x, y, image.Pixel(x, y));
  return rgba;
}

}  // namespace

// Transparent storage of the picture's size until the picture arrives; then the picture's storage.
class TextureLoads::PlaceholderTexture final : public Texture {
 public:
  explicit PlaceholderTexture(PixelSize size) : Texture(size, TextureFormat::rgba8, FilterMode::linear) {
    // Four bytes per pixel, so 2 × 2 needs 16 zeros; the casts come first so that the product is
    // not formed in int.
    const std::vector<std::uint8_t> transparent(
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4, 0);
    Allocate(transparent.data());
  }

  void TakePicture(const Image& image) {
    const std::shared_ptr<Texture> picture = Texture::FromImage(AsRgba(image), filter());
    ExchangeStorage(*picture);  // the blank storage goes with `picture`
  }
};

TextureLoads::TextureLoads(AssetLoader& loader, bool withTextures)
    : _loader(loader), _withTextures(withTextures) {
  _loader.RegisterType<DecodedPicture>(ReadPicture);
  _completions = _loader.OnCompleted().Subscribe([this](AssetHandle handle) { Complete(handle); });
}

// Complete clears the handle of each finished load, so this gives back the loads that are still
// running. The loader is held by reference and must outlive this object.
TextureLoads::~TextureLoads() {
  for (const auto& [file, entry] : _entries)
    if (_loader.IsValid(entry.handle)) _loader.Release(entry.handle);
}

// The map's references survive later insertions, so a caller may keep using the entry. Without
// textures the entry is finished at once and no load starts.
TextureLoads::Entry& TextureLoads::Request(const std::string& file) {
  if (const auto found = _entries.find(file); found != _entries.end()) return found->second;
  Entry& entry = _entries[file];
  if (!_withTextures) {
    entry.finished = true;
    return entry;
  }
  entry.handle = _loader.LoadAsync<DecodedPicture>(file);
  _fileOfSlot[entry.handle.slot] = file;
  return entry;
}

std::shared_ptr<Texture> TextureLoads::Get(const std::filesystem::path& file) {
  return Request(file.string()).texture;
}

bool TextureLoads::Failed(const std::filesystem::path& file) const {
  const auto found = _entries.find(file.string());
  return _withTextures && found != _entries.end() && found->second.finished && !found->second.texture;
}

std::shared_ptr<Texture> TextureLoads::Placeholder(const std::filesystem::path& file, PixelSize size) {
  assert(size.width > 0 && size.height > 0 && "a placeholder needs the picture's size");
  Entry& entry = Request(file.string());
  if (!_withTextures) return nullptr;
  // `size` counts only when the placeholder is created; later calls share the first one. After a
  // failed load it simply stays transparent.
  if (entry.placeholder) return entry.placeholder;
  if (entry.texture) return entry.texture;  // arrived already
  entry.placeholder = std::make_shared<PlaceholderTexture>(size);
  return entry.placeholder;
}

void TextureLoads::Complete(AssetHandle handle) {
  const auto slot = _fileOfSlot.find(handle.slot);
  if (slot == _fileOfSlot.end()) return;  // another user's load
  Entry& entry = _entries.at(slot->second);
  if (entry.handle != handle) return;
  // Copied before the erase destroys the string, because the event at the end still needs it.
  const std::string file = slot->second;
  _fileOfSlot.erase(slot);
  entry.finished = true;
  const std::shared_ptr<const DecodedPicture> picture = _loader.Get<DecodedPicture>(handle);
  if (picture) {
    // One texture per picture: a placeholder handed out becomes the picture itself.
    if (entry.placeholder) {
      entry.placeholder->TakePicture(picture->image);
      entry.texture = entry.placeholder;
    } else {
      entry.texture = Texture::FromImage(picture->image);
    }
  }
  // The decoded pixels are no longer needed; a failure was logged by the loader.
  _loader.Release(handle);
  entry.handle = {};
  // Raised last, so a handler that calls Get already finds the texture.
  if (picture) _onArrived.Raise(file);
}

}  // namespace pb
