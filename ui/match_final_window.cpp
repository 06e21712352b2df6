/*
 * Passes its own wiring on to the final card and the match score window, skipping whichever is not
 * set.
 */
#include "ui/match_final_window.h"

#include "ui/final_card_window.h"
#include "ui/match_percent_window.h"

namespace pb {

void MatchFinalWindow::OnInit() {
  if (_finalCardWindow != nullptr) _finalCardWindow->Init();
  if (_matchPercentWindow != nullptr) _matchPercentWindow->Init();
}

}  // namespace pb
