// Building shaders: errors name the shader and carry the driver's log; uniforms are found by name.
#include <gtest/gtest.h>

#include "platform/render/shader.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// `#version` must open the string, because GLSL ES accepts it only on the first line; a line break
// after the bracket would break the shader.
constexpr const char* kVertex = R"(#version 300 es
in vec3 a_position;
uniform mat4 u_matrix;
void main() { gl_Position = u_matrix * vec4(a_position, 1.0); })";

// Both uniforms feed the output colour. A driver may drop unused uniforms from the linked program,
// and KnowsTheUniformsItUses would then not find them.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 _CurrentColor; uniform sampler2D _RenderTex;
out vec4 fragColor;
void main() { fragColor = _CurrentColor * texture(_RenderTex, vec2(0.5)); })";

// `expectedStage` is the part of the error that tells which step refused the shader: the version
// check, a compile or the link.
struct BrokenCase {
  const char* name;
  const char* vertex;
  const char* fragment;
  const char* expectedStage;
};

class BrokenShaderTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenShaderTest, IsRefusedWithItsNameAndTheReason) {
  TestContext();
  const BrokenCase& c = GetParam();
  std::string error;
  EXPECT_EQ(Shader::Create("Custom/Broken", c.vertex, c.fragment, error), nullptr);
  // The name is looked for with its quotes, as the message prints it.
  EXPECT_NE(error.find("\"Custom/Broken\""), std::string::npos) << error;
  EXPECT_NE(error.find(c.expectedStage), std::string::npos) << error;
}

// Each syntax case pairs one broken stage with a working one, so the stage named in the error can
// only be the broken one. In mismatchedVaryings both stages compile on their own; the link fails
// because the fragment stage reads `v_missing`, which the vertex stage never writes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenShaderTest,
    ::testing::Values(
        BrokenCase{"vertexSyntax", "#version 300 es\nvoid main() { gl_Position = nonsense; }", kFragment,
                   "vertex stage does not compile: "},
        BrokenCase{"fragmentSyntax", kVertex,
                   "#version 300 es\nprecision mediump float;\nvoid main() { oops }",
                   "fragment stage does not compile: "},
        BrokenCase{"noVersion", "void main() {}", kFragment, "must start with #version 300 es"},
        BrokenCase{
            "mismatchedVaryings",
            "#version 300 es\nin vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }",
            "#version 300 es\nprecision mediump float;\nin vec4 v_missing; out vec4 c;\n"
            "void main() { c = v_missing; }",
            "does not link: "}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Only the text is checked: it must run more than five characters past the prefix, since the
// wording of the log differs between drivers.
TEST(ShaderTest, CompileErrorsCarryTheDriverLog) {
  TestContext();
  std::string error;
  Shader::Create("Logged", kVertex, "#version 300 es\nprecision mediump float;\nvoid main() { oops }", error);
  // The log says more than our own prefix.
  EXPECT_GT(error.size(), std::string("shader \"Logged\": fragment stage does not compile: ").size() + 5)
      << error;
}

TEST(ShaderTest, KnowsTheUniformsItUses) {
  TestContext();
  std::string error;
  auto shader = Shader::Create("Coloring", kVertex, kFragment, error);
  ASSERT_NE(shader, nullptr) << error;
  EXPECT_EQ(shader->name(), "Coloring");
  EXPECT_TRUE(shader->HasProperty("_CurrentColor"));
  EXPECT_TRUE(shader->HasProperty("_RenderTex"));
  EXPECT_TRUE(shader->HasProperty("u_matrix"));
  // Neither stage declares this name, so the answer comes from the program itself.
  EXPECT_FALSE(shader->HasProperty("_MinPos"));
}

}  // namespace
}  // namespace pb::testing
