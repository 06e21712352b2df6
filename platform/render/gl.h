#pragma once
// The OpenGL ES 3.0 API, for the renderer's .cpp files only (never include it from a public header).
#include <GLES3/gl3.h>
