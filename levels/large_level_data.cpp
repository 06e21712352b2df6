/*
 * Keeps the progress of one large picture as integers in the preferences and finds the texture
 * that represents it in the gallery. The icon lookups form a chain: the completed screenshot, then
 * the one in progress, then the default preview. Screenshots are read from disk on each call,
 * while a default preview made here is cached. Without a graphics context the lookups return null,
 * so callers must cope with having no texture.
 */
#include "levels/large_level_data.h"

#include "levels/directories.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/preferences_store.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/texture_loads.h"

namespace pb {
namespace {

// The importer writes every gallery icon at this size: an icon still on its way is a blank texture of it.
constexpr PixelSize kGalleryIconPixels{256, 256};

}  // namespace

LargeLevelData::LargeLevelData(PreferencesStore& preferences, std::string id, std::string level,
                               int openLevel, bool forReward, Image defaultIconInGallery)
    : ForReward(forReward),
      ID(std::move(id)),
      OpenLevel(openLevel),
      DefaultIconInGallery(std::move(defaultIconInGallery)),
      Level(std::move(level)),
      _preferences(&preferences) {}

// The key is the ID followed by the suffix: "cat" stores its path under "catLargeLevelIndex". Two
// pictures with one ID would share progress, and a renamed ID starts again from 0, the value of a
// missing key.
int LargeLevelData::Stored(const char* suffix) const { return _preferences->GetInt(ID + suffix, 0); }
void LargeLevelData::Store(const char* suffix, int value) { _preferences->SetInt(ID + suffix, value); }

// A picture open from level 1 does not count as new; the others do until SetItemAsShowed stores
// the flag.
bool LargeLevelData::IsItemNew() const { return Stored("LargeLevelJustOpened") == 0 && OpenLevel > 1; }
// The stored flag matters just for reward pictures; the rest are unlocked without it.
bool LargeLevelData::IsLevelUnlocked() const { return Stored("LargeLevelUnlocked") != 0 || !ForReward; }
bool LargeLevelData::IsLevelCompleted() const { return Stored("LargeLevelCompleted") != 0; }
bool LargeLevelData::IsLevelPresented() const { return Stored("LargeLevelPresented") != 0; }
int LargeLevelData::CurrentPathIndex() const { return Stored("LargeLevelIndex"); }

void LargeLevelData::SetLevelCompleted() { Store("LargeLevelCompleted", 1); }
void LargeLevelData::SetLevelUnlocked() { Store("LargeLevelUnlocked", 1); }
void LargeLevelData::SetPathIndex(int index) { Store("LargeLevelIndex", index); }
void LargeLevelData::SetLevelAsPresented() { Store("LargeLevelPresented", 1); }
void LargeLevelData::SetItemAsShowed() { Store("LargeLevelJustOpened", 1); }

// Tries the sources in order: the image held in memory, then the shared loader if one is set, then
// the icon file read here and now.
std::shared_ptr<Texture> LargeLevelData::DefaultPreviewTexture() const {
  if (!graphics::HasContext()) return nullptr;
  if (!DefaultIconInGallery.empty()) {
    // A cached texture that is no longer live cannot be drawn, so it is built again from the
    // image.
    if (!_defaultPreview || !_defaultPreview->IsLive())
      _defaultPreview = Texture::FromImage(DefaultIconInGallery);
    return _defaultPreview;
  }
  if (DefaultIconFile.empty()) return nullptr;
  if (_pictures != nullptr) return _pictures->Placeholder(DefaultIconFile, kGalleryIconPixels);
  // The failure flag stops an unreadable icon from being read and logged again on each call.
  if ((!_defaultPreview || !_defaultPreview->IsLive()) && !_defaultIconFailed) {
    const auto bytes = files::ReadWholeFile(DefaultIconFile);
    // Preset for the case where the read fails, since FromPng, which reports through this text, is
    // then not called.
    std::string error = "cannot read the file";
    _defaultPreview = bytes ? Texture::FromPng(*bytes, error) : nullptr;
    _defaultIconFailed = _defaultPreview == nullptr;
    if (_defaultIconFailed)
      LogError("large picture " + ID + ": gallery icon " + DefaultIconFile.string() + ": " + error);
  }
  return _defaultPreview;
}

std::shared_ptr<Texture> LargeLevelData::StoredScreenshot(const std::filesystem::path& file) const {
  // Anything this short is a file cut off while it was written, not an image.
  constexpr std::size_t kShortestImage = 15;
  const auto bytes = files::ReadWholeFile(file);
  // 15 bytes are refused and 16 go on to the decoder.
  if (!bytes || bytes->size() <= kShortestImage) return nullptr;
  std::string error;
  // The decoder's message is dropped on purpose of the fallback: null sends the caller to its next
  // source.
  return Texture::FromPng(*bytes, error);
}

std::shared_ptr<Texture> LargeLevelData::GetIconInGallery() const {
  if (!graphics::HasContext()) return nullptr;
  // Read fresh every time: leaving the large mode rewrites the screenshot.
  if (_directories) {
    if (auto screenshot = StoredScreenshot(_directories->GetLargeLevelsInProgressPath(ID))) return screenshot;
  }
  return DefaultPreviewTexture();
}

std::shared_ptr<Texture> LargeLevelData::GetCompletedIcon() const {
  if (!graphics::HasContext()) return nullptr;
  if (_directories) {
    if (auto screenshot = StoredScreenshot(_directories->GetLargeLevelsCompletedPath(ID))) return screenshot;
  }
  return GetIconInGallery();
}

}  // namespace pb
