#pragma once
#include <memory>
#include <string>

namespace engine {

// An OpenGL ES 3.0 context without any window or display server: Mesa's surfaceless platform
// first, then the first EGL device, then the default display with a tiny pbuffer. With
// software rendering (llvmpipe) it runs on any machine, CI included.
class EglContext {
public:
    // Null with the reason when no EGL display, ES 3 configuration or context can be had.
    static std::unique_ptr<EglContext> Create(std::string& error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool MakeCurrent() const;
    // Which platform and GL renderer were found, e.g. "surfaceless, llvmpipe (LLVM 15.0.6)".
    const std::string& description() const { return description_; }

private:
    EglContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string description_;
};

}  // namespace engine
