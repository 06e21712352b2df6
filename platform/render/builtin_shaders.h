#pragma once
// Sources of the renderer's built-in shaders.
#include <string_view>

namespace pb::detail {

// Passes position (through u_matrix) and uv.
extern const std::string_view kStandardVertexShader;
// texture(_MainTex, uv) × _Color.
extern const std::string_view kSpriteFragmentShader;
// _Color.
extern const std::string_view kUnlitColorFragmentShader;

}  // namespace pb::detail
