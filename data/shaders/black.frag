#version 300 es
// Blanks a drawing texture.
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
