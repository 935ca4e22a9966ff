/*
 * Looks for preserve support in the surface's own config before asking for it, then reads the
 * attribute back, so that true rests on what the surface reports.
 */
#include "engine/platform/egl/PreservedSwap.hpp"

#include <EGL/egl.h>

namespace engine {

bool PreserveBackBufferAcrossSwaps() {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        return false;
    }
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) {
        return false;
    }
    EGLint configId = 0;
    EGLConfig config = nullptr;
    EGLint found = 0;
    EGLint surfaceType = 0;
    if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &configId)) {
        return false;
    }
    // The surface gives only its config's number, so the handle is looked up by it; with
    // EGL_CONFIG_ID in the list eglChooseConfig ignores other criteria, and at most one config
    // matches.
    const EGLint byId[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    if (!eglChooseConfig(display, byId, &config, 1, &found) || found < 1 ||
        !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &surfaceType) ||
        !(surfaceType & EGL_SWAP_BEHAVIOR_PRESERVED_BIT)) {
        return false;
    }
    EGLint behaviour = 0;
    return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
           eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
}

}  // namespace engine
