/*
 * Builds GL programs in two halves, so that the wait for the shader compiler can be put off or
 * spread out. Start hands both stages and the link to the driver without asking for any result,
 * and Finish asks for the outcome and turns it into a GlProgram or an error text.
 * GlStartedPrograms keeps a list of started programs: FinishOne settles one entry at a time, and
 * Take removes an entry, settling it first if nobody has. Until an entry is finished its GL names
 * are plain numbers that the list must delete itself; afterwards the GlProgram owns the program.
 */
#include "engine/platform/gl/GlProgram.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "engine/platform/gl/GlShaders.hpp"

namespace engine {

namespace {

// KHR_parallel_shader_compile: a program can be asked whether its link is done without waiting.
constexpr GLenum kCompletionStatus = 0x91B1;

// GL counts the closing zero in the log length, and reports 0 when there is no log. The buffer
// then still gets one zero byte, so the text returned is an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// The null lengths tell GL that each part ends in a zero byte; the parts are compiled as one text
// in their order. The compile status is not asked here, because that question can make the caller
// wait.
GLuint StartStage(GLenum type, std::span<const char* const> parts) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    return shader;
}

// Asking for the status waits for a compile still under way. The log is fetched only on failure,
// so `error` stays as it was on success.
bool Compiled(GLuint shader, std::string& error) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader, false);
        return false;
    }
    return true;
}

// Whether the current context offers KHR_parallel_shader_compile.
bool CanAskWithoutWaiting() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // The browser names it without the GL_ prefix a desktop driver gives it.
        if (name && (std::strcmp(name, "GL_KHR_parallel_shader_compile") == 0 ||
                     std::strcmp(name, "KHR_parallel_shader_compile") == 0)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Keeps only the address of `source`, whose name Finish and Take read later, so the source must
// outlive the started entry.
GlProgram::Started GlProgram::Start(const GlShaders::Program& source) {
    Started started;
    started.source = &source;
    started.vertex = StartStage(GL_VERTEX_SHADER, source.vertex.parts());
    started.fragment = StartStage(GL_FRAGMENT_SHADER, source.fragment.parts());
    started.program = glCreateProgram();
    glAttachShader(started.program, started.vertex);
    glAttachShader(started.program, started.fragment);
    // Linking shaders that did not compile only fails the link; their own complaint is asked
    // for first when the outcome is.
    glLinkProgram(started.program);
    return started;
}

// Must run once per Started: it deletes both shaders whatever the outcome, and the program too
// when it fails.
std::unique_ptr<GlProgram> GlProgram::Finish(const Started& started, std::string& error) {
    const std::string name = started.source->name;
    std::string problem;
    // The fragment stage is not asked when the vertex stage failed, so `problem` holds the first
    // complaint only.
    const bool compiled = Compiled(started.vertex, problem) && Compiled(started.fragment, problem);
    // Shaders still attached are only marked for deletion, and GL frees them with the program.
    // Deleting them here therefore does not harm the linked program.
    glDeleteShader(started.vertex);
    glDeleteShader(started.fragment);
    if (!compiled) {
        glDeleteProgram(started.program);
        error = std::string("shader \"") + name + "\" does not compile: " + problem;
        return nullptr;
    }
    GLint ok = GL_FALSE;
    glGetProgramiv(started.program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the program is deleted, as its name is invalid afterwards.
        error =
            std::string("shader \"") + name + "\" does not link: " + InfoLog(started.program, true);
        glDeleteProgram(started.program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(started.program));
}

std::unique_ptr<GlProgram> GlProgram::Create(const GlShaders::Program& source, std::string& error) {
    return Finish(Start(source), error);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

GlStartedPrograms::~GlStartedPrograms() {
    // Finished entries are skipped: Finish has already deleted their shaders, and their program
    // belongs to the unique_ptr in the entry.
    for (const Entry& entry : started_) {
        if (!entry.finished) {
            glDeleteShader(entry.started.vertex);
            glDeleteShader(entry.started.fragment);
            glDeleteProgram(entry.started.program);
        }
    }
}

void GlStartedPrograms::Start(const GlShaders::Program& source) {
    // Asked at the first start rather than in the constructor, so the object can be made before a
    // context is current. A list emptied by Take asks again at its next start.
    if (started_.empty()) {
        canAsk_ = CanAskWithoutWaiting();
    }
    started_.push_back({GlProgram::Start(source), std::nullopt});
}

bool GlStartedPrograms::Ready() const {
    if (!canAsk_) {
        return true;
    }
    return std::all_of(started_.begin(), started_.end(), [](const Entry& entry) {
        if (entry.finished) {
            return true;
        }
        // Starts as true so that a query that fails and writes nothing counts as done, rather than
        // keeping a caller waiting for ever.
        GLint done = GL_TRUE;
        glGetProgramiv(entry.started.program, kCompletionStatus, &done);
        return done == GL_TRUE;
    });
}

bool GlStartedPrograms::FinishOne() {
    auto next = std::find_if(started_.begin(), started_.end(),
                             [](const Entry& entry) { return !entry.finished; });
    if (next == started_.end()) {
        return false;
    }
    GlProgram::Finished finished;
    // A failure is stored as a null program with its text and still counts as one finished, so the
    // return value here is true. The error comes out when Take reaches this entry.
    finished.program = GlProgram::Finish(next->started, finished.error);
    next->finished = std::move(finished);
    return true;
}

std::unique_ptr<GlProgram> GlStartedPrograms::Take(const GlShaders::Program& source,
                                                   std::string& error) {
    // By name: a table may hold its own copy of a program's definition.
    auto found = std::find_if(started_.begin(), started_.end(), [&](const Entry& entry) {
        return std::strcmp(entry.started.source->name, source.name) == 0;
    });
    if (found == started_.end()) {
        return GlProgram::Create(source, error);
    }
    // The entry leaves the list before its outcome is asked, so the destructor cannot delete the
    // same GL names again. With a source started twice, the first Take gets the earlier entry and
    // the second Take the later one.
    Entry entry = std::move(*found);
    started_.erase(found);
    if (!entry.finished) {
        return GlProgram::Finish(entry.started, error);
    }
    if (!entry.finished->program) {
        error = entry.finished->error;
    }
    return std::move(entry.finished->program);
}

}  // namespace engine
