#pragma once
// The pencil collection as authored: an ordered list of pencils, each earned at a classic level number,
// with the pictures that show it in the galleries, the progress window and on the paper.
#include <string>
#include <string_view>
#include <vector>

#include "collection/sprite_asset.h"

namespace pb {

struct PencilData {
  std::string ID;     // unique; part of the pencil's stored unlock key
  int OpenLevel = 0;  // classic level number at which the pencil is earned
  SpriteAsset IconInGallery;
  SpriteAsset BackInProgress;           // the progress window's empty picture
  SpriteAsset FrontInProgress;          // the picture it fills up to
  SpriteAsset GameplayPencilColorBody;  // in-game parts: body and tip are tinted with the drawing colour
  SpriteAsset GameplayPencilDetails;
  SpriteAsset PencilTip;
  SpriteAsset Shadow;

  bool IsPencilAvailable(int levelShowNumber) const { return OpenLevel < levelShowNumber; }
};

struct PencilConfigs {
  std::vector<PencilData> Pencils;  // collection order; OpenLevel grows along it
};

// Parses a pencil list file. A broken file gives an empty list; a bad entry or a repeated ID is skipped.
// Each problem, and an empty result, is logged; the caller chooses what to do without pencils.
PencilConfigs LoadPencilConfigs(std::string_view json, std::string_view fileName);

}  // namespace pb
