#pragma once
// The browser's frame loop: the game's frame runs on the page's animation frames, at most 60 times a
// second (a 120 Hz display runs every other one), because the game steps a fixed 1/60 s per frame. The
// loop runs as long as the page; the call returns at once. Web build only.
#include <functional>

namespace pb::web {

void RunFrameLoop(std::function<void()> frame);

}  // namespace pb::web
