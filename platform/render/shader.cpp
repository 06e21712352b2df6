/*
 * Compiles and links a vertex and a fragment stage into a GL program, then lists the uniforms that
 * materials can fill. Create runs the GL steps in order; a failing step puts its reason in
 * `error`, frees what was made so far and returns null. Only a linked program reaches the
 * constructor, which asks GL for the active uniforms and stores each under the property id
 * Material gives its name. The device's lifetime token later tells whether the program may still
 * be deleted.
 */
#include "platform/render/shader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/material.h"

namespace pb {
namespace {

// The renderer's fixed attribute locations (see README.md).
constexpr struct {
  GLuint location;
  const char* name;
} kAttributes[] = {{0, "a_position"}, {1, "a_uv"}, {2, "a_fraction"}};

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminator and is 0 when there is no log. The minimum of one byte
  // leaves a terminated, empty string in that case.
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.c_str();  // drops the terminator
}

// Works like ShaderLog but through the program queries, which report link errors instead of
// compile errors.
std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log.c_str();
}

// The compiled stage, or 0 with the reason in `error`.
GLuint CompileStage(const std::string& name, GLenum stage, std::string_view source, std::string& error) {
  const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
  // Runs before any GL object is made, so this return has nothing to free. A blank line or comment
  // ahead of the directive fails the test too.
  if (!source.starts_with("#version 300 es")) {
    error = "shader \"" + name + "\": the " + stageName + " source must start with #version 300 es";
    return 0;
  }
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // The length is passed explicitly because a string_view need not end in a terminator.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    error = "shader \"" + name + "\": " + stageName + " stage does not compile: " + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Types without a case here, such as int or mat3, are left out of the uniform list, so HasProperty
// does not find them either.
std::optional<Shader::UniformKind> KindOf(GLenum type) {
  switch (type) {
    case GL_FLOAT:
      return Shader::UniformKind::scalar;
    case GL_FLOAT_VEC2:
      return Shader::UniformKind::vec2;
    case GL_FLOAT_VEC3:
      return Shader::UniformKind::vec3;
    case GL_FLOAT_VEC4:
      return Shader::UniformKind::vec4;
    case GL_FLOAT_MAT4:
      return Shader::UniformKind::mat4;
    case GL_SAMPLER_2D:
      return Shader::UniformKind::sampler2D;
    default:
      return std::nullopt;  // not fed by materials
  }
}

}  // namespace

// Needs a linked program and a current context. GL reports active uniforms only, so one that is
// declared but optimised away is missing from the list.
Shader::Shader(std::string name, unsigned program) : _name(std::move(name)), _program(program) {
  GLint count = 0, longest = 0;
  glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::string buffer(static_cast<std::size_t>(std::max(longest, 1)), '\0');
  for (GLint index = 0; index < count; ++index) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(_program, static_cast<GLuint>(index), longest, &length, &size, &type, buffer.data());
    // `length` leaves out the terminator, so the name is cut exactly even when the buffer still
    // holds the tail of a longer one.
    const std::string uniformName(buffer.data(), static_cast<std::size_t>(length));
    const auto kind = KindOf(type);
    const GLint location = glGetUniformLocation(_program, uniformName.c_str());
    // A `vec4 c[4]` can report type vec4 with size 4: KindOf accepts it and the size test drops
    // it.
    if (!kind || size != 1 || location < 0) continue;  // arrays and block members are not material values
    _uniforms.push_back({Material::PropertyToID(uniformName), location, *kind});
  }
}

Shader::~Shader() {
  // The context takes its programs with it. Deleting by number afterwards could hit a program of a
  // newer context that has the same name.
  if (!_contextAlive.expired()) glDeleteProgram(_program);
}

std::shared_ptr<Shader> Shader::Create(std::string name, std::string_view vertexSource,
                                       std::string_view fragmentSource, std::string& error) {
  detail::GpuDevice* device = detail::GpuDevice::Require("creating a shader");
  if (device == nullptr) {
    error = "shader \"" + name + "\": no graphics context";
    return nullptr;
  }
  const GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return nullptr;
  const GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Bindings take effect at the next link, so they must come before glLinkProgram. Binding a name
  // that the shader does not declare is no error.
  for (const auto& attribute : kAttributes) glBindAttribLocation(program, attribute.location, attribute.name);
  glLinkProgram(program);
  // GL keeps an attached shader until its program is deleted, so the stages can be released here
  // for both outcomes of the link.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    error = "shader \"" + name + "\": does not link: " + ProgramLog(program);
    glDeleteProgram(program);
    return nullptr;
  }
  std::shared_ptr<Shader> shader(new Shader(std::move(name), program));
  // Until this is set the token counts as expired: IsLive() would be false and the destructor
  // would leave the program undeleted.
  shader->_contextAlive = device->Lifetime();
  return shader;
}

bool Shader::HasProperty(std::string_view propertyName) const {
  const int id = Material::PropertyToID(propertyName);
  for (const Uniform& uniform : _uniforms)
    if (uniform.propertyId == id) return true;
  return false;
}

}  // namespace pb
