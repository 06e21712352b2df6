/*
 * Holds the GLSL ES 3.00 sources as raw strings, one vertex stage shared by two fragment stages.
 */
#include "platform/render/builtin_shaders.h"

namespace pb::detail {

// The version directive must open the source, so no line break may come between the parenthesis
// and it.
const std::string_view kStandardVertexShader = R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

const std::string_view kSpriteFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * _Color; }
)";

const std::string_view kUnlitColorFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";

}  // namespace pb::detail
