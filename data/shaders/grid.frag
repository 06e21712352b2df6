#version 300 es
// A colouring path's area before its colour is chosen: a light grid over the area's shape.
// "_Multiplier" scales the grid (the large mode fits it to the picture's scale); 0 counts as 1.
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Multiplier;
in vec2 v_uv;
out vec4 fragColor;
void main() {
  float cell = 18.0 * (_Multiplier > 0.0 ? _Multiplier : 1.0);
  vec2 inCell = mod(gl_FragCoord.xy, cell);
  float line = step(min(inCell.x, inCell.y), 1.5);
  float shape = texture(_MainTex, v_uv).a;
  fragColor = vec4(vec3(0.62, 0.66, 0.72), shape * mix(0.12, 0.85, line));
}
