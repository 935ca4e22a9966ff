#include "engine/platform/gl/GlRenderer.hpp"

#include "engine/fx/ParticleSystem.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::string& assetsDir, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(assetsDir));
    renderer->world_ = GlWorldRenderer::Create(renderer->textures_, error);
    if (renderer->world_) {
        renderer->ui_ =
            GlUiRenderer::Create(assetsDir + "/" + kFontFile, renderer->textures_, error);
    }
    return renderer->ui_ ? std::move(renderer) : nullptr;
}

GlRenderer::GlRenderer(const std::string& assetsDir)
    : textures_(assetsDir, [this](const Sprite& sprite) { return GradientOf(sprite); }) {}

void GlRenderer::Gather(const GameObject* object, bool underCanvas) {
    if (!object->activeSelf() || object->IsDestroyed()) {
        return;
    }
    underCanvas = underCanvas || object->GetComponent<Canvas>();
    for (const auto& component : object->components()) {
        if (!component->enabled() || component->IsDestroyed()) {
            continue;
        }
        const Component* c = component.get();
        if (auto* camera = dynamic_cast<const Camera*>(c)) {
            cameras_.emplace_back(camera, cameras_.size());
        } else if (auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            // The UI draws the meshes under a canvas into their elements' rectangles.
            if (!underCanvas) {
                meshes_.push_back(mesh);
            }
        } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            sprites_.push_back(sprite);
        } else if (auto* burst = dynamic_cast<const ParticleSystem*>(c)) {
            if (!burst->particles().empty()) {
                particles_.push_back(burst);
            }
        } else if (auto* canvas = dynamic_cast<const Canvas*>(c)) {
            if (Canvas::RootOf(object) == canvas) {
                canvasOrder_.emplace_back(canvas, canvasOrder_.size());
            }
        }
    }
    for (const Transform* child : object->transform()->children()) {
        Gather(child->gameObject(), underCanvas);
    }
}

void GlRenderer::Render(World& world) {
    cameras_.clear();
    meshes_.clear();
    sprites_.clear();
    particles_.clear();
    canvasOrder_.clear();
    canvases_.clear();
    for (const auto& object : world.objects()) {
        if (!object->transform()->parent()) {
            Gather(object.get(), false);
        }
    }
    std::sort(cameras_.begin(), cameras_.end(), [](const auto& a, const auto& b) {
        return a.first->depth != b.first->depth ? a.first->depth < b.first->depth
                                                : a.second < b.second;
    });
    std::sort(canvasOrder_.begin(), canvasOrder_.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder != b.first->sortingOrder
                   ? a.first->sortingOrder < b.first->sortingOrder
                   : a.second < b.second;
    });
    for (const auto& [canvas, order] : canvasOrder_) {
        canvases_.push_back(canvas);
    }

    const glm::ivec2 screen(world.screen().width, world.screen().height);
    glViewport(0, 0, screen.x, screen.y);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const auto& [camera, order] : cameras_) {
        world_->Draw(*camera, meshes_, sprites_, particles_, screen);
    }
    ui_->Draw(canvases_, *world_, screen);
}

}  // namespace engine
