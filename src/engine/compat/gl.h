#pragma once
// The GL entry points: libepoxy on the desktop; on the web the browser's WebGL 2, which is
// OpenGL ES 3.0, through emscripten's GLES3 headers. The two epoxy queries the engine asks are
// answered for the web here.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_is_desktop_gl() { return false; }
#else
#include <epoxy/gl.h>
#endif
