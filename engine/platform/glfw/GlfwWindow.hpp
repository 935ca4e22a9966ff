#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/input/WindowInput.hpp"

struct GLFWwindow;

namespace engine {

class World;

// The desktop window and its OpenGL ES 3.0 context (desktop OpenGL 3.3 core where the driver
// has no ES), with vsync. Keys and gamepads (GLFW's gamepad mappings) reach the game as keys. Only
// one exists at a time: it owns the GLFW library while it lives.
class GlfwWindow {
public:
    struct Settings {
        std::string title = "flasksort";
        // In screen units; HiDPI systems scale it, so the framebuffer may be larger.
        int width = 540;
        int height = 960;
    };

    // The window with its context current on this thread; null with a reason when none opens.
    static std::unique_ptr<GlfwWindow> Open(const Settings& settings, std::string& error);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Takes the events since the last call and hands them to the world. While the window is
    // minimised or hidden nothing is drawn, so this sleeps until something happens; given
    // `stopWaiting`, it looks at it a few times a second meanwhile and stops once it is true.
    void PollEvents(World& world, const std::function<bool()>& stopWaiting = {});
    // As PollEvents, but sleeps until an event arrives or `seconds` have passed (a still game).
    void WaitEvents(World& world, double seconds);
    void SwapBuffers();
    // Fills the framebuffer with one colour (before anything is drawn, or instead of it).
    void Clear(glm::vec4 colour);

    // The drawable size in pixels.
    glm::ivec2 framebufferSize() const;
    // The column of the framebuffer the game is drawn in: pointer points are taken from its
    // corner, and presses beside it touch nothing.
    void SetGameArea(const ScreenColumn& area) { input_.SetArea(area); }
    // Counts the player's presses, drags, releases and back presses delivered so far.
    uint64_t inputEvents() const { return input_.eventsDelivered(); }
    // "OpenGL ES 3.0" or the desktop fallback, with the driver's version text.
    const std::string& contextDescription() const { return contextDescription_; }
    bool openGLES() const { return openGLES_; }
    GLFWwindow* native() const { return window_; }
    // Puts `text` on the system clipboard, for the player to paste elsewhere.
    void SetClipboard(const std::string& text);

private:
    GlfwWindow() = default;
    bool Hidden() const;
    // Turns gamepad presses since the last look into keys; whether any gamepad is connected.
    bool ReadGamepads();
    void InstallCallbacks();

    GLFWwindow* window_ = nullptr;
    WindowInput input_;
    // Per joystick slot, the buttons held at the last look (a bit per GLFW gamepad button).
    std::array<uint32_t, 16> padButtons_{};
    bool padConnected_ = false;
    std::string contextDescription_;
    bool openGLES_ = false;
    // Taken from the context, so this file needs no GL library of its own.
    void (*clearColor_)() = nullptr;
    void (*clear_)() = nullptr;
};

}  // namespace engine
