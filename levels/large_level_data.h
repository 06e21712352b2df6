#pragma once
// One big picture of the large mode: its authored record and its progress in the preferences store,
// under keys made of the picture's ID.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/image.h"

namespace pb {

class Directories;
class PreferencesStore;
class Texture;
class TextureLoads;

class LargeLevelData {
 public:
  LargeLevelData(PreferencesStore& preferences, std::string id, std::string level, int openLevel,
                 bool forReward, Image defaultIconInGallery = {});

  bool ForReward;
  std::string ID;
  int OpenLevel;
  Image DefaultIconInGallery;  // an authored icon given in memory (tests, tools); else DefaultIconFile
  // The authored gallery icon and preview named by the list; empty when it names none. Read when first
  // shown: through SetPictures' loads (blank until it has arrived), else at once.
  std::filesystem::path DefaultIconFile;
  std::string Level;  // asset key of the picture's level

  const Image& GetDefaultPreview() const { return DefaultIconInGallery; }
  // The pictures the gallery shows, as textures (null without graphics or without any picture; the
  // authored icon may still be on its way, and draws nothing until it arrives):
  // the authored icon; the in-progress screenshot when one is stored and decodes, else the authored icon;
  // the completed screenshot, else the gallery icon.
  std::shared_ptr<Texture> DefaultPreviewTexture() const;
  std::shared_ptr<Texture> GetIconInGallery() const;
  std::shared_ptr<Texture> GetCompletedIcon() const;
  bool IsLevelAvailable(int levelShowNumber) const { return levelShowNumber >= OpenLevel; }
  bool IsItemNew() const;
  bool IsLevelUnlocked() const;
  bool IsLevelCompleted() const;
  bool IsLevelPresented() const;
  int CurrentPathIndex() const;
  // Where the picture's screenshots are stored; without folders the gallery shows the authored icon.
  void SetImageFolders(Directories& directories) { _directories = &directories; }
  // Where the authored icon file is loaded through.
  void SetPictures(TextureLoads& pictures) { _pictures = &pictures; }

  void SetLevelCompleted();
  void SetLevelUnlocked();
  void SetPathIndex(int index);
  void SetLevelAsPresented();
  void SetItemAsShowed();

 private:
  int Stored(const char* suffix) const;
  void Store(const char* suffix, int value);
  // The screenshot in a folder as a texture, or null when it is missing, too short or does not decode.
  std::shared_ptr<Texture> StoredScreenshot(const std::filesystem::path& file) const;

  PreferencesStore* _preferences;
  Directories* _directories = nullptr;
  TextureLoads* _pictures = nullptr;
  // The authored icon's texture, made once per graphics context.
  mutable std::shared_ptr<Texture> _defaultPreview;
  mutable bool _defaultIconFailed = false;  // its file is missing or broken (logged once)
};

}  // namespace pb
