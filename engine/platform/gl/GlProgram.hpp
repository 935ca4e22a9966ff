#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    friend class GlStartedPrograms;
    // A program whose compiling and linking has been asked for, its outcome not yet.
    struct Started {
        const GlShaders::Program* source = nullptr;
        unsigned vertex = 0;
        unsigned fragment = 0;
        unsigned program = 0;
    };
    // The outcome, once asked: the program, or the complaint.
    struct Finished {
        std::unique_ptr<GlProgram> program;
        std::string error;
    };
    static Started Start(const GlShaders::Program& source);
    // Asks how the compile and link went (waiting for them if they are still under way).
    static std::unique_ptr<GlProgram> Finish(const Started& started, std::string& error);

    explicit GlProgram(unsigned id) : id_(id) {}
    unsigned id_;
};

// Programs whose compiling and linking was asked for ahead of their use: the GL works on them
// while its caller does other things (with KHR_parallel_shader_compile on threads of its own, and
// in a browser in the GPU process anyway), and the outcome is asked only when a program is taken.
// Asking earlier waits for the compiler, which is what made a renderer's start long. It needs the
// context the programs are for to be current for its whole life.
class GlStartedPrograms {
public:
    GlStartedPrograms() = default;
    ~GlStartedPrograms();
    GlStartedPrograms(const GlStartedPrograms&) = delete;
    GlStartedPrograms& operator=(const GlStartedPrograms&) = delete;

    // One more program of `source` to be taken later; a source may be started more than once.
    void Start(const GlShaders::Program& source);
    // False while the GL says a started program is still being compiled or linked; where it
    // cannot say so without waiting (no KHR_parallel_shader_compile), true.
    bool Ready() const;
    // Asks the outcome of one started program not asked yet, to be handed out by Take: asking
    // may wait for the GL to finish that program (where it links on first being asked), so a
    // caller with its thread to give back asks them one at a time. False once every one has
    // been asked.
    bool FinishOne();
    // A program started earlier of a source of that name (every program's name is its own),
    // checked now; compiled now when none was started.
    // Null with the compiler's or linker's complaint in `error`.
    std::unique_ptr<GlProgram> Take(const GlShaders::Program& source, std::string& error);
    // Programs started and not taken yet.
    size_t waiting() const { return started_.size(); }

private:
    struct Entry {
        GlProgram::Started started;
        std::optional<GlProgram::Finished> finished;
    };
    std::vector<Entry> started_;
    bool canAsk_ = false;  // KHR_parallel_shader_compile
};

}  // namespace engine
