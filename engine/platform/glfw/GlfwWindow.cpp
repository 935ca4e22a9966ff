#include "engine/platform/glfw/GlfwWindow.hpp"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Sanitizers.hpp"
#include "engine/platform/glfw/WindowToFramebuffer.hpp"

namespace engine {

namespace {
// Written by the GLFW error callback and read by Open for its failure text. It keeps the latest
// report alone, so a later failed attempt replaces the reason of an earlier one.
std::string lastError;

void RememberError(int, const char* description) {
    lastError = description ? description : "unknown GLFW error";
}

// Works only after InstallCallbacks has set the user pointer; until then GLFW returns null here.
GlfwWindow& Owner(GLFWwindow* window) {
    return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

// Both sizes are asked for on each call, so a resize or a change of scale leaves nothing stale.
// With a 540x960 window and a 1080x1920 framebuffer, cursor (270, 480) becomes (540, 960).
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

// The keys the game reads, by the names the browser gives them (engine::KeyEvent). A held key
// repeats only where a repeat means something: the focus keeps moving, a lift never repeats.
struct KeyNaming {
    int key;
    const char* name;
    bool repeats;
};
constexpr KeyNaming kKeys[] = {
    {GLFW_KEY_LEFT, "ArrowLeft", true},  {GLFW_KEY_RIGHT, "ArrowRight", true},
    {GLFW_KEY_UP, "ArrowUp", true},      {GLFW_KEY_DOWN, "ArrowDown", true},
    {GLFW_KEY_TAB, "Tab", true},         {GLFW_KEY_ENTER, "Enter", false},
    {GLFW_KEY_KP_ENTER, "Enter", false}, {GLFW_KEY_SPACE, " ", false},
    {GLFW_KEY_ESCAPE, "Escape", false},
};

std::optional<KeyEvent> NameKey(int key, int action, int mods) {
    KeyEvent event;
    event.shift = (mods & GLFW_MOD_SHIFT) != 0;
    // Ctrl, Alt and the system key make shortcuts of the desktop's, not the game's.
    if (mods & (GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER)) {
        return std::nullopt;
    }
    for (const KeyNaming& naming : kKeys) {
        if (naming.key == key && (action == GLFW_PRESS || naming.repeats)) {
            event.key = naming.name;
            return event;
        }
    }
    if (action != GLFW_PRESS) {
        return std::nullopt;
    }
    // Letters and digits by where they are printed on a US keyboard, as the browser's codes.
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
        event.key = std::string(1, static_cast<char>('a' + (key - GLFW_KEY_A)));
    } else if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) {
        event.key = std::string(1, static_cast<char>('0' + (key - GLFW_KEY_0)));
    } else if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) {
        event.key = std::string(1, static_cast<char>('0' + (key - GLFW_KEY_KP_0)));
    } else {
        return std::nullopt;
    }
    return event;
}

// A gamepad's buttons as the keys they stand for (docs/CONTROLS.md): the d-pad moves, A is
// Enter, B is back, the shoulders are Tab and Shift+Tab.
struct PadNaming {
    int button;
    KeyEvent key;
};
const PadNaming kPad[] = {
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, {"ArrowLeft", false}},
    {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, {"ArrowRight", false}},
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, {"ArrowUp", false}},
    {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, {"ArrowDown", false}},
    {GLFW_GAMEPAD_BUTTON_A, {"Enter", false}},
    {GLFW_GAMEPAD_BUTTON_B, {"Escape", false}},
    {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, {"Tab", true}},
    {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, {"Tab", false}},
};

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
    glfwSetKeyCallback(window_, [](GLFWwindow* window, int key, int, int action, int mods) {
        if (std::optional<KeyEvent> named = NameKey(key, action, mods)) {
            Owner(window).input_.PressKey(std::move(*named));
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

bool GlfwWindow::ReadGamepads() {
    bool any = false;
    for (int pad = GLFW_JOYSTICK_1; pad <= GLFW_JOYSTICK_LAST; ++pad) {
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(pad) || !glfwGetGamepadState(pad, &state)) {
            padButtons_[static_cast<size_t>(pad)] = 0;
            continue;
        }
        any = true;
        uint32_t held = 0;
        for (const PadNaming& naming : kPad) {
            if (state.buttons[naming.button] == GLFW_PRESS) {
                held |= 1u << naming.button;
            }
        }
        // A press is a button down now that was up at the last look.
        const uint32_t pressed = held & ~padButtons_[static_cast<size_t>(pad)];
        padButtons_[static_cast<size_t>(pad)] = held;
        for (const PadNaming& naming : kPad) {
            if (pressed & (1u << naming.button)) {
                input_.PressKey(naming.key);
            }
        }
    }
    return any;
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
    padConnected_ = ReadGamepads();
    if (glfwWindowShouldClose(window_)) {
        input_.RequestClose();
    }
    input_.Deliver(world);
}

void GlfwWindow::WaitEvents(World& world, double seconds) {
    // A gamepad's buttons raise no window event: while one is connected, look at it a few
    // dozen times a second.
    constexpr double kPadLook = 1.0 / 30.0;
    glfwWaitEventsTimeout(padConnected_ ? std::min(seconds, kPadLook) : seconds);
    padConnected_ = ReadGamepads();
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
    // The pointers are stored with a generic type and must be cast back to their real signatures
    // before the call.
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
