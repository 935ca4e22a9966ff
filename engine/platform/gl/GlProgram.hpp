#pragma once
#include <initializer_list>
#include <memory>
#include <string>

namespace engine {

// A linked GLSL ES 3.00 program. Uniform locations are looked up once, when a renderer sets
// itself up, never while drawing.
class GlProgram {
public:
    // Null with the compiler's or linker's complaint in `error`. Each stage is its parts one
    // after the other (shared declarations first, the first part holding the #version line).
    static std::unique_ptr<GlProgram> Create(const char* name,
                                             std::initializer_list<const char*> vertexParts,
                                             std::initializer_list<const char*> fragmentParts,
                                             std::string& error);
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
