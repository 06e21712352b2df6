#version 300 es
// A path's picture showing what has been drawn on it: the drawing texture is looked up at the pixel's
// place within the sprite's screen rectangle "_MinPos".."_MaxPos" (normalised screen coordinates).
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _RenderTex;
uniform vec4 _MinPos;
uniform vec4 _MaxPos;
in vec2 v_uv;
out vec4 fragColor;
void main() {
  vec4 drawing = texture(_RenderTex, mix(_MinPos.xy, _MaxPos.xy, v_uv));
  fragColor = vec4(drawing.rgb, drawing.a * texture(_MainTex, v_uv).a);
}
