#version 300 es
// Strip meshes along a path: passes on the share of the path's length at each vertex.
in vec3 a_position;
in float a_fraction;
uniform mat4 u_matrix;
out float v_fraction;
void main() {
  v_fraction = a_fraction;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
