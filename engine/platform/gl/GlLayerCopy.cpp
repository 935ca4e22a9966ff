/*
 * Draws a texture over the viewport with a program taken from the started ones. Create returns an
 * object only once it has that program, so Draw uses program_ without a test. Draw sets the state
 * it relies on itself, whatever was drawn before.
 */
#include "engine/platform/gl/GlLayerCopy.hpp"

#include <GLES3/gl3.h>

#include "engine/platform/gl/GlShaders.hpp"

namespace engine {

std::unique_ptr<GlLayerCopy> GlLayerCopy::Create(GlStartedPrograms& programs, std::string& error) {
    std::unique_ptr<GlLayerCopy> copy(new GlLayerCopy());
    copy->program_ = programs.Take(GlShaders::kLayerCopyProgram, error);
    if (!copy->program_) {
        return nullptr;
    }
    copy->layer_ = copy->program_->Uniform("uLayer");
    copy->target_ = copy->program_->Uniform("uTarget");
    glGenVertexArrays(1, &copy->vertices_);
    return copy;
}

GlLayerCopy::~GlLayerCopy() {
    // Still zero when Create gave up before making the array, since the half-built object is
    // destroyed there too.
    if (vertices_ != 0) {
        glDeleteVertexArrays(1, &vertices_);
    }
}

void GlLayerCopy::Draw(unsigned texture, glm::ivec2 target) const {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_->id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(layer_, 0);
    glUniform2f(target_, static_cast<float>(target.x), static_cast<float>(target.y));
    glBindVertexArray(vertices_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Left bound, the layer would be sampled from while it is drawn into next.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
