#pragma once
// A linked GLSL ES 3.00 program and what the renderer needs to feed it: the standard attribute locations
// and the uniforms it declares, by property id (see platform/render/README.md for the contract).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

class Shader {
 public:
  // Both sources start with "#version 300 es". Null on failure, with the shader's name, the stage and the
  // driver's log in `error`.
  static std::shared_ptr<Shader> Create(std::string name, std::string_view vertexSource,
                                        std::string_view fragmentSource, std::string& error);

  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;
  ~Shader();

  const std::string& name() const { return _name; }
  bool HasProperty(std::string_view propertyName) const;

  // A uniform the program declares, as the renderer binds it.
  enum class UniformKind { scalar, vec2, vec3, vec4, mat4, sampler2D };
  struct Uniform {
    int propertyId;
    int location;
    UniformKind kind;
  };
  const std::vector<Uniform>& uniforms() const { return _uniforms; }
  // False once the context it was made on is gone (it then draws nothing).
  bool IsLive() const { return !_contextAlive.expired(); }
  unsigned nativeHandle() const { return _program; }

 private:
  Shader(std::string name, unsigned program);

  std::string _name;
  unsigned _program;
  std::vector<Uniform> _uniforms;
  std::weak_ptr<const void> _contextAlive;
};

}  // namespace pb
