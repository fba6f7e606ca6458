#pragma once
// OpenGL ES 3.0: through libepoxy on the desktop, the browser's WebGL 2 headers on the web.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
