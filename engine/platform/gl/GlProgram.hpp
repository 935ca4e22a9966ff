#pragma once
#include <memory>
#include <string>

namespace engine {

namespace GlShaders {
struct Program;
}

// A linked GLSL ES 3.00 program. Uniform locations are looked up once, when a renderer sets
// itself up, never while drawing.
class GlProgram {
public:
    // Null with the compiler's or linker's complaint in `error`. Each stage is compiled from its
    // parts one after the other (GlShaders::Program).
    static std::unique_ptr<GlProgram> Create(const GlShaders::Program& source, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    // -1 when the program has no such uniform (the compiler drops unused ones).
    int Uniform(const char* name) const;

private:
    explicit GlProgram(unsigned id) : id_(id) {}
    unsigned id_;
};

}  // namespace engine
