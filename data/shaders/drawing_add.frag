#version 300 es
// Colouring paths: the drawing keeps what it held and adds what the first texture now covers.
precision mediump float;
uniform sampler2D _FirstTex;
uniform sampler2D _LastTex;
uniform vec4 _CurrentColor;
in vec2 v_uv;
out vec4 fragColor;
void main() {
  float covered = step(0.5, texture(_FirstTex, v_uv).r);
  fragColor = mix(texture(_LastTex, v_uv), vec4(_CurrentColor.rgb, 1.0), covered);
}
