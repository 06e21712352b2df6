#pragma once
// When each large picture opens and whether it needs a reward: the first two are free from the first
// level, the others open one after another up to classic level 60, every third of them for a reward.
namespace pb::level_catalog {

inline constexpr int kLastOpenLevel = 60;

struct LargeOpening {
  int openLevel = 1;
  bool forReward = false;
};

// index: the picture's place in the gallery, 0 to count - 1.
LargeOpening LargeOpeningFor(int index, int count);

}  // namespace pb::level_catalog
