#pragma once
// How a window pops open, for the layouts that name their pops (AddOpeningPop in ui_widgets.h plays it).

namespace pb {

// From `from` of its size past `overshoot`, settling at its size after `seconds`.
struct OpeningPop {
  float from;
  float overshoot;
  float seconds;
};

}  // namespace pb
