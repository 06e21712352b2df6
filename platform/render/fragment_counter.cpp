/*
 * Measures fragment-shader work with a single GL query object, either over a whole span of draws
 * or separately for each draw. For a span, Begin and End bracket the draws with the query
 * directly. For separate counts, BeginPerDraw hangs a Probe on the GpuDevice, ExecuteDraw calls it
 * around each draw call, and EndPerDraw unhooks it and hands over the list. The two modes exclude
 * each other, since GL allows one active query per target.
 */
#include "platform/render/fragment_counter.h"

#include <cassert>
#include <cstring>

#include "platform/render/draw.h"
#include "platform/render/draw_probe.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace pb {
namespace {

// From GL_ARB_pipeline_statistics_query (core in OpenGL 4.6); the ES headers do not have it.
constexpr GLenum kFragmentShaderInvocations = 0x82F4;

// Compares whole names from the indexed list, so a longer name containing the wanted one does not
// match.
bool HasExtension(const char* wanted) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name != nullptr && std::strcmp(name, wanted) == 0) return true;
  }
  return false;
}

std::uint64_t Result(GLuint query) {
  GLuint count = 0;  // the ES entry point: 32 bits hold hundreds of screens
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
  return count;
}

}  // namespace

// Reuses the counter's query for every draw, which works because AfterDraw reads each result
// before the next BeforeDraw restarts it. It does not own the query.
class FragmentCounter::Probe final : public detail::DrawProbe {
 public:
  explicit Probe(GLuint query) : _query(query) {}

  void BeforeDraw() override { glBeginQuery(kFragmentShaderInvocations, _query); }

  void AfterDraw(const DrawRequest& request, const Mat4& mvp, PixelSize target) override {
    // Ends the query first, so that it encloses nothing but the draw call.
    glEndQuery(kFragmentShaderInvocations);
    DrawWork work;
    work.material = request.material->name();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Framebuffer 0 is the context's default one, the screen; a texture target has its own
    // non-zero name.
    work.onScreen = framebuffer == 0;
    work.target = target;
    work.box = detail::ClippedScreenRect(mvp, request.mesh->LocalBounds(), target);
    // With the scissor test off, work.scissor keeps its empty default, even though GL still holds
    // a box.
    if (glIsEnabled(GL_SCISSOR_TEST)) {
      GLint box[4] = {};
      glGetIntegerv(GL_SCISSOR_BOX, box);
      work.scissor = {box[0], box[1], box[2], box[3]};
    }
    work.fragments = Result(_query);
    draws.push_back(std::move(work));
  }

  std::vector<DrawWork> draws;

 private:
  GLuint _query;
};

FragmentCounter::FragmentCounter(unsigned query) : _query(query) {}

std::unique_ptr<FragmentCounter> FragmentCounter::Create(std::string& error) {
  if (detail::GpuDevice::Current() == nullptr) {
    error = "no graphics context";
    return nullptr;
  }
  if (!HasExtension("GL_ARB_pipeline_statistics_query")) {
    error = "the GL context has no pipeline-statistics queries (GL_ARB_pipeline_statistics_query)";
    return nullptr;
  }
  GLuint query = 0;
  glGenQueries(1, &query);
  if (query == 0) {
    error = "cannot create a query object";
    return nullptr;
  }
  return std::unique_ptr<FragmentCounter>(new FragmentCounter(query));
}

FragmentCounter::~FragmentCounter() {
  detail::GpuDevice* device = detail::GpuDevice::Current();
  if (device == nullptr) return;  // the context took the query with it
  // The device holds a plain pointer to the probe, which must be cleared before the probe is
  // destroyed with this object. Another probe set in the meantime is left in place.
  if (_probe && device->drawProbe() == _probe.get()) device->SetDrawProbe(nullptr);
  // A span still being counted is ended before its query is deleted. In per-draw mode the probe
  // starts and ends the query around each draw instead.
  if (_counting && !_probe) glEndQuery(kFragmentShaderInvocations);
  glDeleteQueries(1, &_query);
}

void FragmentCounter::Begin() {
  assert(!_counting && "FragmentCounter::Begin while already counting");
  glBeginQuery(kFragmentShaderInvocations, _query);
  _counting = true;
}

std::uint64_t FragmentCounter::End() {
  assert(_counting && !_probe && "FragmentCounter::End without Begin");
  // Without assertions, a stray End gives 0 and leaves a running per-draw count untouched.
  if (!_counting || _probe) return 0;
  glEndQuery(kFragmentShaderInvocations);
  _counting = false;
  return Result(_query);
}

void FragmentCounter::BeginPerDraw() {
  assert(!_counting && "FragmentCounter::BeginPerDraw while already counting");
  detail::GpuDevice* device = detail::GpuDevice::Current();
  if (_counting || device == nullptr) return;
  _probe = std::make_unique<Probe>(_query);
  device->SetDrawProbe(_probe.get());
  _counting = true;
}

std::vector<DrawWork> FragmentCounter::EndPerDraw() {
  assert(_counting && _probe && "FragmentCounter::EndPerDraw without BeginPerDraw");
  if (!_probe) return {};
  // Unhooks the probe before it is destroyed below, so no later draw calls through a dangling
  // pointer.
  if (detail::GpuDevice* device = detail::GpuDevice::Current()) device->SetDrawProbe(nullptr);
  // The list is moved out first, because resetting the probe destroys its members.
  std::vector<DrawWork> draws = std::move(_probe->draws);
  _probe.reset();
  _counting = false;
  return draws;
}

}  // namespace pb
