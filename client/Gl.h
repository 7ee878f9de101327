#pragma once
// The OpenGL entry points the drawing code uses: the calls OpenGL 3.3 core and OpenGL ES 3.0
// share, so the same code can run on WebGL 2. Only the drawing files (Canvas2D, Renderer3D,
// GlProgram, FramePicture) include this header; nothing else in the client calls GL.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2 in the browser build
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
