#include "engine/platform/glfw/GlfwWindow.hpp"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include "engine/core/Log.hpp"
#include "engine/core/Sanitizers.hpp"
#include "engine/platform/glfw/WindowToFramebuffer.hpp"

namespace engine {

namespace {
std::string lastError;

void RememberError(int, const char* description) {
    lastError = description ? description : "unknown GLFW error";
}

GlfwWindow& Owner(GLFWwindow* window) {
    return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

glm::vec2 CursorPixels(GLFWwindow* window, double x, double y) {
    glm::ivec2 windowSize(0);
    glm::ivec2 framebufferSize(0);
    glfwGetWindowSize(window, &windowSize.x, &windowSize.y);
    glfwGetFramebufferSize(window, &framebufferSize.x, &framebufferSize.y);
    return WindowToFramebuffer(glm::vec2(static_cast<float>(x), static_cast<float>(y)), windowSize,
                               framebufferSize);
}

glm::vec2 CursorPixels(GLFWwindow* window) {
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    return CursorPixels(window, x, y);
}

struct ContextChoice {
    const char* label;
    int api;
    int creation;
    int major;
    int minor;
};

// WebGL2 and phones speak ES 3.0, so the desktop does too when the driver allows. EGL first: its
// window surfaces can keep their pixels across swaps, which lets a still board redraw only what
// changes; the platform's own (GLX) next; desktop GL 3.3 core runs the same shaders as a last
// resort.
constexpr ContextChoice kContexts[] = {
    {"OpenGL ES 3.0 (EGL)", GLFW_OPENGL_ES_API, GLFW_EGL_CONTEXT_API, 3, 0},
    {"OpenGL ES 3.0", GLFW_OPENGL_ES_API, GLFW_NATIVE_CONTEXT_API, 3, 0},
    {"OpenGL 3.3 core (no OpenGL ES on this system)", GLFW_OPENGL_API, GLFW_NATIVE_CONTEXT_API, 3,
     3},
};
}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const Settings& settings, std::string& error) {
    RunGlDriverOnCallingThreadIfSanitized();
    glfwSetErrorCallback(RememberError);
    if (!glfwInit()) {
        error = "no window system (" + lastError + ")";
        return nullptr;
    }
    std::unique_ptr<GlfwWindow> window(new GlfwWindow());
    for (const ContextChoice& choice : kContexts) {
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
        glfwWindowHint(GLFW_CLIENT_API, choice.api);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, choice.creation);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, choice.major);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, choice.minor);
        if (choice.api == GLFW_OPENGL_API) {
            glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
            glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        }
        window->window_ = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(),
                                           nullptr, nullptr);
        if (window->window_) {
            window->openGLES_ = choice.api == GLFW_OPENGL_ES_API;
            window->contextDescription_ = choice.label;
            break;
        }
    }
    if (!window->window_) {
        error = "no OpenGL ES 3.0 or OpenGL 3.3 window could be made (" + lastError + ")";
        return nullptr;  // the destructor ends GLFW
    }
    glfwMakeContextCurrent(window->window_);
    glfwSwapInterval(1);
    window->clearColor_ = glfwGetProcAddress("glClearColor");
    window->clear_ = glfwGetProcAddress("glClear");
    auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(glfwGetProcAddress("glGetString"));
    if (const GLubyte* version = getString ? getString(GL_VERSION) : nullptr) {
        window->contextDescription_ += std::string(": ") + reinterpret_cast<const char*>(version);
    }
    Log::Info("Window context: " + window->contextDescription_);
    window->InstallCallbacks();
    return window;
}

GlfwWindow::~GlfwWindow() {
    if (window_) {
        glfwDestroyWindow(window_);
    }
    glfwTerminate();
}

void GlfwWindow::InstallCallbacks() {
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* window, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) {
            return;
        }
        WindowInput& input = Owner(window).input_;
        if (action == GLFW_PRESS) {
            input.PressPointer(CursorPixels(window));
        } else if (action == GLFW_RELEASE) {
            input.ReleasePointer(CursorPixels(window));
        }
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* window, double x, double y) {
        Owner(window).input_.MovePointer(CursorPixels(window, x, y));
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* window, int key, int, int action, int) {
        if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
            Owner(window).input_.PressBack();
        }
    });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* window, int focused) {
        if (!focused) {
            Owner(window).input_.LoseFocus();
        }
    });
}

bool GlfwWindow::Hidden() const {
    return glfwGetWindowAttrib(window_, GLFW_ICONIFIED) ||
           !glfwGetWindowAttrib(window_, GLFW_VISIBLE);
}

void GlfwWindow::PollEvents(World& world, const std::function<bool()>& stopWaiting) {
    if (Hidden() && stopWaiting) {
        // A signal does not wake GLFW's endless wait: wake now and then to look.
        constexpr double kHiddenWake = 0.25;
        do {
            glfwWaitEventsTimeout(kHiddenWake);
        } while (Hidden() && !glfwWindowShouldClose(window_) && !stopWaiting());
    } else if (Hidden()) {
        glfwWaitEvents();
    } else {
        glfwPollEvents();
    }
    if (glfwWindowShouldClose(window_)) {
        input_.RequestClose();
    }
    input_.Deliver(world);
}

void GlfwWindow::WaitEvents(World& world, double seconds) {
    glfwWaitEventsTimeout(seconds);
    if (glfwWindowShouldClose(window_)) {
        input_.RequestClose();
    }
    input_.Deliver(world);
}

void GlfwWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
}

void GlfwWindow::Clear(glm::vec4 colour) {
    if (!clearColor_ || !clear_) {
        return;
    }
    reinterpret_cast<PFNGLCLEARCOLORPROC>(clearColor_)(colour.r, colour.g, colour.b, colour.a);
    reinterpret_cast<PFNGLCLEARPROC>(clear_)(GL_COLOR_BUFFER_BIT);
}

glm::ivec2 GlfwWindow::framebufferSize() const {
    glm::ivec2 size(0);
    glfwGetFramebufferSize(window_, &size.x, &size.y);
    return size;
}

void GlfwWindow::SetClipboard(const std::string& text) {
    glfwSetClipboardString(window_, text.c_str());
}

}  // namespace engine
