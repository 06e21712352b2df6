#pragma once
// Content pictures loaded when first needed, through the asset loader: the PNG is read and decoded into
// an Image on the loader's worker, and the texture is made on the main thread when the load completes
// (in a headless run, the frame after the request). Each file is loaded once and shared by every user.
//
//   std::shared_ptr<Texture> icon = loads.Get(folder / "star.png");  // null until it has arrived
//   Subscription s = loads.OnArrived().Subscribe([&](const std::string& file) { ... Get(file) ... });
//
// Users that take their texture once, at build time, ask for a Placeholder of the picture's expected size:
// it draws nothing until the picture has arrived, then the picture itself.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/asset_loader.h"
#include "platform/events.h"
#include "platform/render/geometry_types.h"
#include "platform/render/texture.h"

namespace pb {

class TextureLoads {
 public:
  // Without textures (no graphics context) nothing is loaded and every texture stays null. Registers
  // its asset type on `loader`: one TextureLoads per loader.
  TextureLoads(AssetLoader& loader, bool withTextures);
  TextureLoads(const TextureLoads&) = delete;
  TextureLoads& operator=(const TextureLoads&) = delete;
  ~TextureLoads();

  // The picture once it has arrived; null before, and for good after a failure (logged once by the
  // loader). The first call starts the load.
  std::shared_ptr<Texture> Get(const std::filesystem::path& file);
  // The picture's load has completed without a picture (never so without textures).
  bool Failed(const std::filesystem::path& file) const;

  // A texture of `size` that is transparent until the picture arrives and is the picture from then on,
  // at the picture's own size (its users draw it into rectangles of their own). Null without textures.
  std::shared_ptr<Texture> Placeholder(const std::filesystem::path& file, PixelSize size);

  // Raised on the main thread with the file's path (as given to Get) when its picture has arrived.
  Event<const std::string&>& OnArrived() { return _onArrived; }

 private:
  class PlaceholderTexture;
  struct Entry {
    AssetHandle handle;
    bool finished = false;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<PlaceholderTexture> placeholder;
  };

  Entry& Request(const std::string& file);
  void Complete(AssetHandle handle);

  AssetLoader& _loader;
  bool _withTextures;
  std::map<std::string, Entry, std::less<>> _entries;  // by path
  std::map<std::uint32_t, std::string> _fileOfSlot;    // loads still running, by handle slot
  Event<const std::string&> _onArrived;
  Subscription _completions;
};

}  // namespace pb
