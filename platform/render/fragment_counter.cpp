#include "platform/render/fragment_counter.h"

#include <cassert>
#include <cstring>

#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"

namespace pb {
namespace {

// From GL_ARB_pipeline_statistics_query (core in OpenGL 4.6); the ES headers do not have it.
constexpr GLenum kFragmentShaderInvocations = 0x82F4;

bool HasExtension(const char* wanted) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name != nullptr && std::strcmp(name, wanted) == 0) return true;
  }
  return false;
}

}  // namespace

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
  if (detail::GpuDevice::Current() == nullptr) return;  // the context took the query with it
  if (_counting) glEndQuery(kFragmentShaderInvocations);
  glDeleteQueries(1, &_query);
}

void FragmentCounter::Begin() {
  assert(!_counting && "FragmentCounter::Begin while already counting");
  glBeginQuery(kFragmentShaderInvocations, _query);
  _counting = true;
}

std::uint64_t FragmentCounter::End() {
  assert(_counting && "FragmentCounter::End without Begin");
  if (!_counting) return 0;
  glEndQuery(kFragmentShaderInvocations);
  _counting = false;
  GLuint count = 0;  // the ES entry point: 32 bits hold hundreds of screens
  glGetQueryObjectuiv(_query, GL_QUERY_RESULT, &count);
  return count;
}

}  // namespace pb
