#pragma once
// The OpenGL entry points, declared with prototypes and linked straight from GLVND's
// libOpenGL: no loader is needed on Linux. Only render/ and platform/ include this.
// Shaders are written to compile as GLSL 3.30 core and as GLSL ES 3.00 alike.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
