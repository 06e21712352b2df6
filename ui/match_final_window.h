#pragma once
// The match mode's final window: besides the next-level and restart buttons of every final window, it
// hosts the match score window and the final card, and wires them when it is wired itself.
#include "ui/final_window_controller.h"

namespace pb {

class FinalCardWindow;
class MatchPercentWindow;

class MatchFinalWindow : public FinalWindowController {
 public:
  // Authored parts; either may be missing.
  FinalCardWindow* _finalCardWindow = nullptr;
  MatchPercentWindow* _matchPercentWindow = nullptr;

  // Wires the card first, then the score window, which starts the card's likes on a perfect score.
  void OnInit() override;
};

}  // namespace pb
