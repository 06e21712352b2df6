/*
 * Prepares a built level for play and tracks which path is current. Init collects the path items,
 * resets their visibility, marks the first colouring path and the final one, and picks the framing
 * transition. The other methods work on the list, the current path and the transition that Init
 * leaves behind, so Init has to run before them.
 */
#include "content/level_data.h"

#include <cassert>

#include "content/base_path_item.h"
#include "content/level_transform_transitions.h"
#include "platform/game_object.h"

namespace pb {

// Meant to run once per level: a second call would append the path colours to MainColors again and
// add another transition component.
void LevelData::Init(bool includeBorders, int /*startSegmentIndex*/, bool startWithFirstColoringItem,
                     float remoteLevelSpeed) {
  BasePathItems = gameObject().GetComponentsInChildren<BasePathItem>(true);
  bool firstColoringMarked = false;
  for (std::size_t i = 0; i < BasePathItems.size(); ++i) {
    BasePathItem& item = *BasePathItems[i];
    // Everything Visit reaches is switched off, then the item alone is switched on again, so its
    // sprite and mesh stay hidden until the path starts.
    item.gameObject().Visit([](GameObject& object) { object.SetActive(false); });
    item.gameObject().SetActive(true);
    // The two factors multiply: a LevelSpeed of 2 with a remote speed of 1.5 gives 3.
    item.LevelSpeedMultiplier = LevelSpeed * remoteLevelSpeed;
    if (!item.IsBorder()) {
      MainColors.push_back(item.Color().WithAlpha(1));
    } else if (startWithFirstColoringItem) {
      // When play begins at the colouring, the outlines are completed here in black, so the
      // picture's lines are already there.
      item.OnStarted();
      item.OnFinished(Color::Black());
    }
    if (!item.IsBorder() && !firstColoringMarked) {
      item.isFirstColorSegment = true;
      firstColoringMarked = true;
    }
    if (i + 1 == BasePathItems.size()) item.IsFinalPath = true;
  }
  if (!includeBorders) {
    std::erase_if(BasePathItems, [](BasePathItem* item) { return item->IsBorder(); });
    // The last playable path ends the level, or a level whose last line was dropped could never be won.
    if (!BasePathItems.empty()) BasePathItems.back()->IsFinalPath = true;
  }
  if (LargeLevel)
    LevelTransition = &gameObject().AddComponent<LargeLevelTransformTransitions>();
  else
    LevelTransition = &gameObject().AddComponent<ClassicLevelTransformTransitions>();
  // A level left without paths is refused by the loader; it has no current path.
  if (PathCount() > 0) SetCurrentPath(0);
  DefaultLevelTransform.LocalPosition = {0, 1, 0};
  DefaultLevelTransform.LocalScale = {0.5f, 0.5f, 0.5f};
}

BasePathItem& LevelData::GetPathByIndex(int index) const {
  assert(index >= 0 && index < PathCount() && "path index outside the level");
  return *BasePathItems[static_cast<std::size_t>(index)];
}

bool LevelData::LevelInTransition() const { return LevelTransition && LevelTransition->InTransition(); }

// Zero is also the answer when there are only borders or no paths, so the result alone does not
// prove that a colouring path exists.
int LevelData::GetFirstColoringItemIndex() const {
  for (int i = 0; i < PathCount(); ++i)
    if (!BasePathItems[static_cast<std::size_t>(i)]->IsBorder()) return i;
  return 0;
}

void LevelData::SetCurrentPath(int index) {
  assert(PathCount() > 0 && "a level holds at least one path");
  if (PathCount() == 0) return;
  const int count = PathCount();
  // Wraps in both directions. With 5 paths, index 7 gives 2, and -1 gives 4, because the remainder
  // of -1 is -1 and adding the count makes it positive.
  _currentPath = &GetPathByIndex(((index % count) + count) % count);
}

// With a startIndex of 3 the paths 0, 1 and 2 are completed in their own colours and path 3
// becomes current. A startIndex equal to the path count completes all of them and wraps to path 0.
void LevelData::SetPathAfterSkipSegments(int startIndex) {
  for (int i = 0; i < startIndex && i < PathCount(); ++i) {
    BasePathItem& item = GetPathByIndex(i);
    item.OnStarted();
    item.OnFinished(item.Color());
  }
  SetCurrentPath(startIndex);
}

void LevelData::StartTransition(std::function<void()> callback, bool toDefault) {
  Transform& root = gameObject().transform();
  // The first transition goes to the current path's framing even if toDefault is set. It needs a
  // current path, hence a level with at least one.
  if (IsStartTransition) {
    LevelTransition->StartTransition(root, _currentPath->LevelTransform, std::move(callback), true, false);
    IsStartTransition = false;
  } else if (toDefault) {
    DefaultLevelTransform.Speed = 0.1f;
    LevelTransition->StartTransition(root, DefaultLevelTransform, std::move(callback), false, true);
  } else {
    LevelTransition->StartTransition(root, _currentPath->LevelTransform, std::move(callback), false, false);
  }
}

}  // namespace pb
