/*
 * Creates an OpenGL ES 3 context through EGL without a window. Create opens a display, picks a
 * configuration, makes the context, adds a tiny off-screen surface only where one is needed, and
 * makes the result current before describing it. Each step needs the one before it, and a failure
 * returns null with a reason that, once a display is open, names the platform in use. The
 * destructor undoes whatever had been set up by then.
 */
#include "engine/platform/egl/EglContext.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

#include "engine/core/Sanitizers.hpp"

namespace engine {

namespace {

// Looks for a whole name in a space-separated list. A plain substring search would find
// "EGL_EXT_platform" inside "EGL_EXT_platform_device"; here the character after the match is '_',
// so it is rejected and the search moves on. A null list holds nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list) {
        return false;
    }
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

// An initialised display and the platform it stands on; no display when none starts.
struct Display {
    EGLDisplay display = EGL_NO_DISPLAY;
    const char* platform = "";
    bool surfaceless = false;
};

Display Initialise(EGLDisplay display, const char* platform, bool surfaceless) {
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
        return {display, platform, surfaceless};
    }
    return {};
}

// Tries Mesa's surfaceless platform, then the first EGL device, then the default display. A
// platform that is offered but fails to initialise falls through to the next one.
Display OpenDisplay() {
    // Asking with no display gives the client extensions, which must be known before a display is
    // chosen. The answer is null where EGL does not support this query, and HasExtension then
    // reports false.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay && HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        Display found = Initialise(
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr),
            "surfaceless", true);
        if (found.display != EGL_NO_DISPLAY) {
            return found;
        }
    }
    auto queryDevices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay && queryDevices &&
        HasExtension(clientExtensions, "EGL_EXT_platform_device")) {
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        // Asks for one device at most, so on a machine with several only the first listed is
        // tried.
        if (queryDevices(1, &device, &count) && count > 0) {
            Display found = Initialise(getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr),
                                       "device", true);
            if (found.display != EGL_NO_DISPLAY) {
                return found;
            }
        }
    }
    return Initialise(eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display", false);
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string& error) {
    RunGlDriverOnCallingThreadIfSanitized();
    Display display = OpenDisplay();
    if (display.display == EGL_NO_DISPLAY) {
        error = "no EGL display could be opened (is Mesa's libegl-mesa0 installed?)";
        return nullptr;
    }
    // Owned from here on, so each early return below releases what the context already holds
    // through its destructor.
    std::unique_ptr<EglContext> context(new EglContext());
    context->display_ = display.display;
    // The platform alone is not enough: the display must also allow a context to be current with
    // no surface. Otherwise a pbuffer is used.
    bool surfaceless =
        display.surfaceless && HasExtension(eglQueryString(display.display, EGL_EXTENSIONS),
                                            "EGL_KHR_surfaceless_context");
    // A surface type of 0 asks for no particular kind of surface. Leaving the attribute out would
    // not do the same, because EGL's default demands window support.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglBindAPI(EGL_OPENGL_ES_API) ||
        !eglChooseConfig(display.display, configAttributes, &config, 1, &configs) || configs < 1) {
        error = std::string("EGL (") + display.platform + ") offers no OpenGL ES 3 configuration";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    context->context_ =
        eglCreateContext(display.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context->context_ == EGL_NO_CONTEXT) {
        error = std::string("EGL (") + display.platform + ") cannot create an OpenGL ES 3 context";
        return nullptr;
    }
    // A 1 by 1 pbuffer exists only to give eglMakeCurrent a surface to bind.
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        context->surface_ = eglCreatePbufferSurface(display.display, config, pbufferAttributes);
        if (context->surface_ == EGL_NO_SURFACE) {
            error = std::string("EGL (") + display.platform + ") cannot create a pbuffer";
            return nullptr;
        }
    }
    if (!context->MakeCurrent()) {
        error = std::string("EGL (") + display.platform + ") cannot make its context current";
        return nullptr;
    }
    // glGetString needs a current context, so this has to follow MakeCurrent.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    context->description_ = std::string(display.platform) + ", " + (renderer ? renderer : "?");
    return context;
}

EglContext::~EglContext() {
    if (!display_) {
        return;
    }
    // Unbinds first, because EGL puts off destroying a context or surface for as long as it is
    // current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) {
        eglDestroySurface(display_, surface_);
    }
    if (context_) {
        eglDestroyContext(display_, context_);
    }
    // The display is not terminated: EGL hands every caller the same one, and terminating it
    // would pull the contexts of other renderers in this process from under them.
}

// Binds the context to the calling thread, with the same surface for drawing and reading, or with
// none in the surfaceless case.
bool EglContext::MakeCurrent() const {
    auto surface = static_cast<EGLSurface>(surface_ ? surface_ : EGL_NO_SURFACE);
    return eglMakeCurrent(display_, surface, surface, static_cast<EGLContext>(context_)) ==
           EGL_TRUE;
}

}  // namespace engine
