#include "platform/render/graphics_context.h"

#include <stdlib.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/pointer_input.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/sdl_pointer_translator.h"

namespace pb {

namespace {

// The GL driver loads modules with the context and unloads them when it closes, leaving its own
// allocations behind in unloaded code that leak checkers then report as ours. Keeping those modules
// loaded for the life of the process costs nothing and keeps the reports true.
void KeepGraphicsModulesLoaded() {
#if defined(__linux__)
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
        return 0;
      },
      &loaded);
  constexpr std::string_view kModules[] = {"/dri/",    "libEGL",        "libgbm",
                                           "libglapi", "libGLdispatch", "libGLES"};
  for (const std::string& path : loaded)
    for (std::string_view module : kModules)
      if (path.find(module) != std::string::npos) {
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // a reference kept on purpose
        break;
      }
#endif
}

// Measuring tools ask for a desktop OpenGL 4.5 core context, which runs the same GLSL ES 3.00 shaders and
// also offers pipeline-statistics queries; the game itself always runs on OpenGL ES 3.
bool WantsDesktopCoreProfile() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  const char* profile = std::getenv(kGlProfileVariable);
  return profile != nullptr && std::string_view(profile) == "core";
#endif
}

bool IsExpectedVersion(const char* version, bool desktopCore) {
  if (version == nullptr) return false;
  if (!desktopCore) return std::strncmp(version, "OpenGL ES 3", 11) == 0;
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major > 4 || (major == 4 && minor >= 5);
}

}  // namespace

struct GraphicsContext::Parts {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool headless = false;
  GLsync previousFrame = nullptr;  // headless: the fence after the last presented frame's drawing
  std::unique_ptr<detail::GpuDevice> device;
  detail::SdlPointerTranslator pointer;

  Parts() = default;
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  ~Parts() {
    device.reset();  // its GL objects go while the context still exists
    if (previousFrame != nullptr) glDeleteSync(previousFrame);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  PixelSize WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {width, height};
  }
};

GraphicsContext::GraphicsContext(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

GraphicsContext::~GraphicsContext() = default;

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const WindowSettings& settings, std::string& error) {
  if (settings.width <= 0 || settings.height <= 0) {
    error = "window size must be positive, not " + std::to_string(settings.width) + "x" +
            std::to_string(settings.height);
    return nullptr;
  }
  if (detail::GpuDevice::Current() != nullptr) {
    error = "a graphics context is already open";
    return nullptr;
  }
  // A hint, so an SDL_VIDEODRIVER set in the environment still wins.
  if (settings.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
#ifndef __EMSCRIPTEN__
  // A value set in the environment still wins.
  if (settings.driverThread) setenv("mesa_glthread", "true", /*overwrite=*/0);
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  parts->headless = settings.headless;
  const bool desktopCore = WantsDesktopCoreProfile();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      desktopCore ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, desktopCore ? 4 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desktopCore ? 5 : 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  parts->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, SDL_WINDOW_OPENGL);
  if (parts->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  parts->context = SDL_GL_CreateContext(parts->window);
  if (parts->context == nullptr) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!IsExpectedVersion(version, desktopCore)) {
    error = std::string(desktopCore ? "the GL context is not OpenGL 4.5 core: "
                                    : "the GL context is not OpenGL ES 3: ") +
            (version ? version : "unknown version");
    return nullptr;
  }
  // Headless runs go as fast as they can; a window follows the display.
  SDL_GL_SetSwapInterval(settings.headless ? 0 : 1);
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(parts->window, &width, &height);
  parts->device = std::make_unique<detail::GpuDevice>(PixelSize{width, height});
  KeepGraphicsModulesLoaded();
  return std::unique_ptr<GraphicsContext>(new GraphicsContext(std::move(parts)));
}

PixelSize GraphicsContext::drawableSize() const { return _parts->device->screenSize(); }

const char* GraphicsContext::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

void GraphicsContext::Present() {
  // Headless, the offscreen swap returns at once, and the software rasteriser would queue frame after
  // frame of drawing, each holding its own memory (tens of MB at a level's end): wait for the frame
  // before this one to be drawn, as a display's swap does.
  if (_parts->headless) {
    if (_parts->previousFrame != nullptr) {
      constexpr GLuint64 kOneSecond = 1'000'000'000;
      glClientWaitSync(_parts->previousFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
      glDeleteSync(_parts->previousFrame);
    }
    _parts->previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  SDL_GL_SwapWindow(_parts->window);
}

bool GraphicsContext::KeepsImageAfterPresent() const { return _parts->headless; }

bool GraphicsContext::PumpEvents(PointerInput& pointer) {
  bool open = true;
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      int width = 0, height = 0;
      SDL_GL_GetDrawableSize(_parts->window, &width, &height);
      _parts->device->SetScreenSize({width, height});
    }
    _parts->pointer.Translate(event, _parts->WindowSize(), pointer);
  }
  return open;
}

}  // namespace pb
