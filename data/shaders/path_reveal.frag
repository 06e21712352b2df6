#version 300 es
// The strip of the current path, shown from its start up to the pencil's progress "_MyTime".
precision mediump float;
uniform float _MyTime;
in float v_fraction;
out vec4 fragColor;
void main() {
  // Nothing before the pencil has moved, then exactly up to its progress.
  if (_MyTime <= 0.0 || v_fraction > _MyTime) discard;
  fragColor = vec4(1.0);
}
