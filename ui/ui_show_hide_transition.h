#pragma once
// The show and hide transitions of one interface item: fades of its group's opacity or its clips,
// run as routines on this component so that a new transition cuts off the running one.
#include <functional>

#include "platform/component.h"
#include "ui/ui_show_hide_mode.h"

namespace pb {

class BaseUiItem;

class UIShowHideTransition : public Component {
 public:
  using Callback = std::function<void()>;

  // A delay up to this many seconds starts at once.
  static constexpr float kDelayThreshold = 0.01f;

  // Chooses the mode from the item's clips, once.
  void SetShowHideMode(const BaseUiItem& baseUiItem);
  UIShowHideMode Mode() const { return _uiShowHideMode; }

  // `state` true shows. Only BaseUiItem calls this.
  void StartTransition(BaseUiItem& baseUiItem, bool state, float duration, float delay, Callback callback);

 private:
  Routine DelayedStart(BaseUiItem& item, bool state, float duration, float delay, Callback callback);
  bool PlaysClip(bool state) const;
  // Stops what runs, then fades, animates or sets the state at once.
  void Begin(BaseUiItem& item, bool state, float duration, Callback callback);
  // The same, run inside a routine that is already the only one.
  Routine Run(BaseUiItem& item, bool state, float duration, Callback callback);
  Routine Fade(BaseUiItem& item, bool state, float duration, Callback callback);
  Routine Animate(BaseUiItem& item, bool state, Callback callback);
  static void SetStateAtOnce(BaseUiItem& item, bool state, const Callback& callback);
  static void End(BaseUiItem& item, bool state, const Callback& callback);

  UIShowHideMode _uiShowHideMode = UIShowHideMode::general;
};

}  // namespace pb
