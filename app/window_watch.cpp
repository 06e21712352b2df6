/*
 * Polls the windows of the persistent and active scenes at each frame's end and raises an event
 * when a window's settled state differs from the last one recorded.
 */
#include "app/window_watch.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "ui/base_window_controller.h"

namespace pb {

WindowWatch::WindowWatch(Engine& engine)
    : _engine(engine), _frameEnd(engine.OnFrameEnd().Subscribe([this] { Poll(); })) {}

std::string WindowWatch::ClassName(const BaseWindowController& window) {
  const char* mangled = typeid(window).name();
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

void WindowWatch::Poll() {
  for (Scene* scene : {&_engine.persistentScene(), &_engine.activeScene()})
    for (const auto& root : scene->roots())
      for (const BaseWindowController* window : root->GetComponentsInChildren<BaseWindowController>(true)) {
        const std::optional<bool> state = window->IsShownNow();
        auto& seen = _states[window];
        // No state means the window is still between states. A new window's entry starts empty, so
        // its first settled state is reported even if that is hidden.
        if (!state || seen == state) continue;
        seen = state;
        OnTransitionEnded.Raise(*window, *state);
      }
}

}  // namespace pb
