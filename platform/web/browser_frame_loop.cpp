#include "platform/web/browser_frame_loop.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace pb::web {
namespace {

// An animation frame this much shorter than 1/60 s still runs a game frame: displays at 60 Hz give
// frames a little shorter or longer than 16.7 ms.
constexpr double kShortestFrameMs = 1000.0 / 60.0 * 0.75;

struct FrameLoop {
  std::function<void()> frame;
  double lastFrameMs = 0;
};

void OnAnimationFrame(void* data) {
  auto& loop = *static_cast<FrameLoop*>(data);
  const double now = emscripten_get_now();
  if (loop.lastFrameMs != 0 && now - loop.lastFrameMs < kShortestFrameMs) return;
  loop.lastFrameMs = now;
  loop.frame();
}

}  // namespace

void RunFrameLoop(std::function<void()> frame) {
  // Lives as long as the page.
  auto* loop = new FrameLoop{std::move(frame)};
  emscripten_set_main_loop_arg(OnAnimationFrame, loop, 0, EM_FALSE);
}

}  // namespace pb::web
