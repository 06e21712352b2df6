#pragma once
// The loops heard while the pencil moves: shaped, filtered noise with a grain, seamless at the loop point.
#include "tools/sound-gen/signal.h"

namespace pb::sound {

inline constexpr int kTextureRate = 44100;

// A pencil on paper: a papery hiss with a scratchy grain and the rhythm of short strokes (2 s).
Signal PencilLoop();
// A crayon or soft brush: a lower, waxy rustle with long, slow strokes and hardly any grain (2 s).
Signal CrayonLoop();

}  // namespace pb::sound
