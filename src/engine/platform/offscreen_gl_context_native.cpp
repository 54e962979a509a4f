/*
 * Builds a windowless EGL context and a framebuffer with colour and depth renderbuffers to draw
 * into. Create works from display to API to context to framebuffer and stores the display and
 * context as soon as they are usable, so a later failure can call Destroy and leave the object
 * empty. Create also starts with Destroy, so one object can be used for several contexts in turn.
 */
#include "engine/platform/offscreen_gl_context.h"

#include <epoxy/egl.h>
#include "engine/compat/gl.h"

#include <cstring>

namespace engine {

OffscreenGlContext::~OffscreenGlContext() {
    Destroy();
}

bool OffscreenGlContext::Create(Api api, int width, int height, std::string& error) {
    Destroy();
    // Without a display this asks for the client extensions; EGL returns null where it doesn't
    // support that query, hence the null test.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (Mesa's libegl-mesa0 is needed)";
        return false;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = "cannot initialise the surfaceless EGL display";
        return false;
    }
    display_ = display;
    const bool es = api == Api::Es30;
    // eglCreateContext creates a context for the API bound on this thread, so this must come first
    // and agree with the attribute list chosen below.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = es ? "EGL cannot bind OpenGL ES" : "EGL cannot bind desktop OpenGL";
        Destroy();
        return false;
    }
    const EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION,
                              3,
                              EGL_CONTEXT_MINOR_VERSION,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
    const EGLint gles[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? gles : desktop);
    if (context == EGL_NO_CONTEXT) {
        error = es ? "cannot create an OpenGL ES 3.0 context" : "cannot create an OpenGL 3.3 core context";
        Destroy();
        return false;
    }
    context_ = context;
    // No surface is attached, so drawing needs the framebuffer object made below, and those GL
    // calls need this context current.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "cannot make the offscreen context current";
        Destroy();
        return false;
    }
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A width or height of 0 ends here, since an attachment without area makes the framebuffer
    // incomplete.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        Destroy();
        return false;
    }
    return true;
}

void OffscreenGlContext::Destroy() {
    if (display_) {
        auto display = static_cast<EGLDisplay>(display_);
        if (context_) {
            // EGL puts off destroying a context that is still current, so it is released first.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, static_cast<EGLContext>(context_));
        }
        // The display stays initialised for the process: terminating it unloads Mesa's driver,
        // whose still-referenced allocations would then read as leaks to the sanitizer.
        eglReleaseThread();
    }
    display_ = context_ = nullptr;
    // The context shares with no other, so its GL objects went with it and their names are just
    // forgotten.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine
