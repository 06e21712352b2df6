#pragma once
// The one place through which buttons ask for the settings window and the two galleries without
// knowing them, and the flags that light the galleries' new-content marks.
#include <functional>

#include "platform/events.h"

namespace pb {

class UIService {
 public:
  explicit UIService(bool isDebug) : IsDebug(isDebug) {}

  // The debug build flag: the settings windows show their debug button only when it is set.
  const bool IsDebug;

  Event<> OnSettingsWindowCalled;
  Event<> OnPencilSkinsWindowCalled;
  // The callback (may be empty) runs when the gallery window's show transition ends.
  Event<std::function<void()>> OnLargeLevelsGalleryWindowCalled;

  // Each raiser raises only when someone listens.
  void CallSettingsWindow();
  void CallPencilSkinsWindow();
  void CallLargeLevelsGalleryWindow(std::function<void()> callback);

  bool IsNewLargeLevelsAvailable() const { return _isNewLargeLevelsAvailable; }
  bool IsNewPencilsAvailable() const { return _isNewPencilsAvailable; }
  void NewLargeLevelsAvailable(bool result) { _isNewLargeLevelsAvailable = result; }
  void NewPencilsAvailable(bool result) { _isNewPencilsAvailable = result; }

 private:
  bool _isNewLargeLevelsAvailable = false;
  bool _isNewPencilsAvailable = false;
};

}  // namespace pb
