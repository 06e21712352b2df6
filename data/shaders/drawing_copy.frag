#version 300 es
// Border paths: the drawing becomes what the first texture covers, in the current colour.
precision mediump float;
uniform sampler2D _FirstTex;
uniform vec4 _CurrentColor;
in vec2 v_uv;
out vec4 fragColor;
void main() {
  float covered = step(0.5, texture(_FirstTex, v_uv).r);
  fragColor = vec4(_CurrentColor.rgb, 1.0) * covered;
}
