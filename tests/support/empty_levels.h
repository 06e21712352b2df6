#pragma once
// For tests of the level flow: every level asset loads as an empty level named after its key, so a test
// can tell what was loaded without level files.
#include <memory>
#include <string>

#include "content/level_file.h"
#include "platform/asset_loader.h"

namespace pb::testing {

inline void LoadLevelsAsEmpty(AssetLoader& assets) {
  assets.RegisterType<LevelFile>([](const std::string& key, std::string&) {
    auto level = std::make_shared<LevelFile>();
    level->id = key;
    return std::shared_ptr<const LevelFile>(std::move(level));
  });
}

}  // namespace pb::testing
