/*
 * Draws models into a rectangle of the screen, fitted to it and seen from a fixed direction. Draw
 * bounds the models in view space, derives a parallel projection from those bounds, records the
 * models through recorder_ into view_ and has world_ draw that under a scissor. The early returns
 * come before any GL call here; past them, the state set at the end applies whether or not
 * anything was visible.
 */
#include "engine/platform/gl/GlModelPreview.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/gl/GlWorldRecorder.hpp"
#include "engine/platform/gl/GlWorldRenderer.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {

void GlModelPreview::Draw(std::span<const Model> models, glm::vec2 position, glm::vec2 size,
                          glm::ivec2 screen, const glm::ivec4* scissor) {
    if (size.x < 1.0f || size.y < 1.0f) {
        return;
    }
    // From the front and a little above, as the game's cameras look at the board: balls in a
    // row along x stay a row, a board plane shows its face.
    const glm::mat4 turn =
        glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, -0.75f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Start inverted, so the first corner replaces both; with no models they stay so, and the
    // empty test below returns.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const Model& model : models) {
        const Mesh& mesh = *model.renderer->mesh;
        glm::vec3 half(mesh.radius);
        if (mesh.shape == Mesh::Shape::Tube) {
            half.y = mesh.height * 0.5f;
        } else if (mesh.shape == Mesh::Shape::Plane) {
            half = {mesh.width * 0.5f, 0.0f, mesh.depth * 0.5f};
        } else if (mesh.shape == Mesh::Shape::Quad) {
            half = {mesh.width * 0.5f, mesh.height * 0.5f, 0.0f};
        }
        const glm::mat4 toView = turn * model.placement;
        // The bits of corner pick the signs: 5 is binary 101, giving +x, -y, +z. A turned box can
        // reach furthest at any of the eight.
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                            (corner & 4) ? half.z : -half.z);
            glm::vec3 seen(toView * glm::vec4(local, 1.0f));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    const glm::vec2 extent = glm::vec2(high - low);
    if (models.empty() || extent.x <= 0.0f || extent.y <= 0.0f) {
        return;
    }
    // The shaders light from the direction towards the eye: far in front of it, that direction
    // is the same across every model, as a parallel projection sees them.
    const float depth = high.z - low.z + 1.0f;
    const float distance = (depth + glm::length(extent)) * 20.0f;
    // Moves the nearest point, at high.z, to z = -distance.
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -high.z - distance}) * turn;
    // The models' bounds, with a margin, fill the rectangle's width or height.
    constexpr float kMargin = 1.12f;
    const float aspect = size.x / size.y;
    // An extent of 4 by 1 in a 200 by 100 rectangle has aspect 2: max(1, 2) * 0.5 * 1.12 = 1.12
    // for half the height, so 2.24 for half the width.
    const float halfHeight = std::max(extent.y, extent.x / aspect) * 0.5f * kMargin;
    const glm::vec2 centre = glm::vec2(low + high) * 0.5f;
    const glm::mat4 projection = glm::ortho(
        centre.x - halfHeight * aspect, centre.x + halfHeight * aspect, centre.y - halfHeight,
        centre.y + halfHeight, distance - 1.0f, distance + depth + 1.0f);

    // GL counts rows from the bottom, position from the top: on a screen 800 high, a box at y 100
    // and 200 high starts at 800 - 300 = 500.
    const glm::ivec2 corner(static_cast<int>(std::lround(position.x)),
                            screen.y - static_cast<int>(std::lround(position.y + size.y)));
    const glm::ivec2 pixels(static_cast<int>(std::lround(size.x)),
                            static_cast<int>(std::lround(size.y)));

    view_.Clear();
    GlWorldView::Settings& settings = view_.settings;
    settings.view = view;
    settings.projection = projection;
    settings.up = glm::normalize(glm::mat3(view) * glm::vec3(0.0f, 1.0f, 0.0f));
    // projection[1][1] is 1 / halfHeight, so this is the height of one pixel in view space.
    settings.pixel = 2.0f / (projection[1][1] * static_cast<float>(std::max(pixels.y, 1)));
    settings.orthographic = 1;
    recorder_.BeginMeshes();
    for (const Model& model : models) {
        recorder_.Queue(*model.renderer, view * model.placement);
    }
    recorder_.Finish(view_);

    glViewport(corner.x, corner.y, pixels.x, pixels.y);
    glm::ivec2 clipLow = glm::clamp(corner, glm::ivec2(0), screen);
    glm::ivec2 clipHigh = glm::clamp(corner + pixels, glm::ivec2(0), screen);
    if (scissor) {
        clipLow = glm::max(clipLow, glm::ivec2(*scissor));
        clipHigh = glm::min(clipHigh, glm::ivec2(*scissor) + glm::ivec2(scissor->z, scissor->w));
    }
    if (clipHigh.x > clipLow.x && clipHigh.y > clipLow.y) {
        // glClear heeds the scissor but not the viewport: without this the whole screen's depth
        // would be wiped.
        glEnable(GL_SCISSOR_TEST);
        glScissor(clipLow.x, clipLow.y, clipHigh.x - clipLow.x, clipHigh.y - clipLow.y);
        // With the depth mask off, glClear would leave the depth as it was.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        world_.DrawWithoutClearing(view_);
    }

    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor->x, scissor->y, scissor->z, scissor->w);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, screen.x, screen.y);
}

}  // namespace engine
