#pragma once
// Hands the photograph of a won classic level to the final card.
#include "platform/events.h"

namespace pb {

struct Image;

class FinalCardService {
 public:
  Event<const Image&> OnScreenShotCalled;
};

}  // namespace pb
