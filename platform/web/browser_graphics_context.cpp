// The window of the browser build: the page's canvas with a WebGL2 context (OpenGL ES 3.0), sized to the
// page and the device pixel ratio, and its touch and mouse events.
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "platform/pointer_input.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/graphics_context.h"
#include "platform/web/browser_page.h"
#include "platform/web/pointer_tracker.h"

namespace pb {
namespace {

constexpr const char* kCanvas = "#canvas";

// What the canvas's event handlers share with the frame, which reads it between the browser's events.
struct CanvasInput {
  web::PointerTracker pointer;
  PixelSize canvasPixels;
  bool resized = false;

  // A CSS pixel position on the canvas in backing-store pixels.
  Vec2 ToPixels(long cssX, long cssY) const {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double scaleX = cssWidth > 0 ? canvasPixels.width / cssWidth : 1;
    const double scaleY = cssHeight > 0 ? canvasPixels.height / cssHeight : 1;
    return {static_cast<float>(static_cast<double>(cssX) * scaleX),
            static_cast<float>(static_cast<double>(cssY) * scaleY)};
  }
};

// Every touch handler returns true: the browser's default (scrolling, zooming, and the mouse events it
// would make from the touch) is prevented, so a touch is seen once.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  auto& input = *static_cast<CanvasInput*>(data);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const Vec2 at = input.ToPixels(touch.targetX, touch.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.pointer.TouchStart(touch.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.pointer.TouchMove(touch.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        input.pointer.TouchEnd(touch.identifier, at);
        break;
      default:
        input.pointer.TouchCancel(touch.identifier);
        break;
    }
  }
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  auto& input = *static_cast<CanvasInput*>(data);
  const Vec2 at = input.ToPixels(event->targetX, event->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      input.pointer.MouseDown(event->button, at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      input.pointer.MouseMove(at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      input.pointer.MouseUp(event->button, at);
      break;
    default:
      input.pointer.MouseLeave();
      break;
  }
  return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
  static_cast<CanvasInput*>(data)->resized = true;
  return EM_FALSE;
}

// With null handlers, stops listening.
void ListenToInput(CanvasInput* input) {
  const auto touch = input ? OnTouch : nullptr;
  const auto mouse = input ? OnMouse : nullptr;
  emscripten_set_touchstart_callback(kCanvas, input, EM_TRUE, touch);
  emscripten_set_touchmove_callback(kCanvas, input, EM_TRUE, touch);
  emscripten_set_touchend_callback(kCanvas, input, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(kCanvas, input, EM_TRUE, touch);
  emscripten_set_mousedown_callback(kCanvas, input, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(kCanvas, input, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(kCanvas, input, EM_TRUE, mouse);
  emscripten_set_mouseleave_callback(kCanvas, input, EM_TRUE, mouse);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_FALSE, input ? OnResize : nullptr);
}

}  // namespace

struct GraphicsContext::Parts {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::unique_ptr<detail::GpuDevice> device;
  CanvasInput input;

  Parts() = default;
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  ~Parts() {
    ListenToInput(nullptr);
    device.reset();  // its GL objects go while the context still exists
    if (context > 0) emscripten_webgl_destroy_context(context);
  }
};

GraphicsContext::GraphicsContext(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

GraphicsContext::~GraphicsContext() = default;

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const WindowSettings& settings, std::string& error) {
  if (settings.width <= 0 || settings.height <= 0) {
    error = "canvas size must be positive, not " + std::to_string(settings.width) + "x" +
            std::to_string(settings.height);
    return nullptr;
  }
  if (detail::GpuDevice::Current() != nullptr) {
    error = "a graphics context is already open";
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  // The backing store in device pixels; the page's style gives the canvas its size on the page.
  parts->input.canvasPixels = {settings.width, settings.height};
  emscripten_set_canvas_element_size(kCanvas, settings.width, settings.height);

  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The screen needs colour only: every depth-tested draw goes to a render texture with its own buffer.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.failIfMajorPerformanceCaveat = EM_FALSE;
  parts->context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (parts->context <= 0) {
    error = "this browser cannot make a WebGL2 context (" + std::to_string(parts->context) + ")";
    return nullptr;
  }
  if (emscripten_webgl_make_context_current(parts->context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "the WebGL2 context cannot be made current";
    return nullptr;
  }
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr || std::strstr(version, "OpenGL ES 3") == nullptr) {
    error = std::string("the GL context is not OpenGL ES 3: ") + (version ? version : "unknown version");
    return nullptr;
  }
  int width = 0, height = 0;
  emscripten_webgl_get_drawing_buffer_size(parts->context, &width, &height);
  parts->device = std::make_unique<detail::GpuDevice>(PixelSize{width, height});
  ListenToInput(&parts->input);
  return std::unique_ptr<GraphicsContext>(new GraphicsContext(std::move(parts)));
}

PixelSize GraphicsContext::drawableSize() const { return _parts->device->screenSize(); }

const char* GraphicsContext::videoDriver() const { return "webgl2"; }

// The browser shows what was drawn when the frame's callback returns.
void GraphicsContext::Present() {}

// The browser clears the canvas after each frame it shows (no preserveDrawingBuffer): every frame is
// drawn whole.
bool GraphicsContext::KeepsImageAfterPresent() const { return false; }

bool GraphicsContext::PumpEvents(PointerInput& pointer) {
  CanvasInput& input = _parts->input;
  if (input.resized) {
    input.resized = false;
    const PixelSize size = web::CanvasPixelSize();
    if (size.width != input.canvasPixels.width || size.height != input.canvasPixels.height) {
      input.canvasPixels = size;
      emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
      _parts->device->SetScreenSize(size);
    }
  }
  input.pointer.DeliverTo(pointer);
  // A page is never asked to close by the game's window: the player closes the tab.
  return true;
}

}  // namespace pb
