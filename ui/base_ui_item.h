#pragma once
// An interface element that is shown and hidden with a transition: a fade of its group's opacity, or an
// animation clip for the directions that have one.
//
// The plain and callback forms are ignored while a transition runs or when the item is already in the
// asked state (their callback then never runs); the despite-transition forms always start at once and
// cut off whatever runs.
#include <functional>
#include <optional>
#include <string>

#include "platform/component.h"

namespace pb {

class Animation;
class CanvasGroup;
class UIShowHideTransition;

class BaseUiItem : public Component {
 public:
  using Callback = std::function<void()>;

  // Plays OpenAnimation / CloseAnimation by name; needed only when a clip is set.
  Animation* AnimationComponent = nullptr;
  std::string OpenAnimation;   // clip name; empty: the show fades
  std::string CloseAnimation;  // clip name; empty: the hide fades
  float showDuration = 0;      // seconds; 0 or less shows at once
  float hideDuration = 0;      // seconds; 0 or less hides at once
  float delay = 0;             // wait before Show and ShowWithCallback start

  // The creation step: derived items extend it, calling this first.
  void OnCreate() override;

  virtual void Hide();
  virtual void Show();
  virtual void HideWithCallback(Callback callback);
  virtual void ShowWithCallback(Callback callback);
  void HideDespiteTransition();
  void ShowDespiteTransition();

  // The state reached by the last completed transition; unset until one completes.
  std::optional<bool> IsShownNow() const { return isShownNow; }
  bool InTransitionNow() const { return inTransitionNow; }
  CanvasGroup& canvasGroup() const { return *_canvasGroup; }
  UIShowHideTransition& transition() const { return *_uiShowHideTransition; }

 private:
  friend class UIShowHideTransition;
  bool IgnoresShow() const { return inTransitionNow || (isShownNow && *isShownNow); }
  bool IgnoresHide() const { return inTransitionNow || (isShownNow && !*isShownNow); }

  CanvasGroup* _canvasGroup = nullptr;
  std::optional<bool> isShownNow;
  bool inTransitionNow = false;
  UIShowHideTransition* _uiShowHideTransition = nullptr;
};

}  // namespace pb
