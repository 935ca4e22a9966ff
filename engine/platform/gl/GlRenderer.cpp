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
    renderer->world_ = GlWorldRenderer::Create(renderer->textures_, renderer->meshCache_, error);
    if (!renderer->world_) {
        return nullptr;
    }
    renderer->previews_ = std::make_unique<GlModelPreview>(renderer->recorder_, *renderer->world_);
    renderer->ui_ = GlUiRenderer::Create(assetsDir + "/" + kFontFile, renderer->textures_, error);
    if (!renderer->ui_) {
        return nullptr;
    }
    renderer->layer_ = GlKeptLayer::Create("3D layer", error);
    if (!renderer->layer_) {
        return nullptr;
    }
    return renderer;
}

GlRenderer::GlRenderer(const std::string& assetsDir)
    : textures_(assetsDir, [this](const Sprite& sprite) { return GradientOf(sprite); }),
      recorder_(textures_, meshCache_) {}

GlRenderer::~GlRenderer() = default;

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

bool GlRenderer::RecordWorld(glm::ivec2 screen) {
    if (views_.size() < cameras_.size()) {
        views_.resize(cameras_.size());
    }
    bool same = drawnViews_.size() == cameras_.size();
    for (size_t i = 0; i < cameras_.size(); ++i) {
        recorder_.Record(*cameras_[i].first, meshes_, sprites_, particles_, screen, views_[i]);
        same = same && views_[i].SameAs(drawnViews_[i]);
    }
    return !same;
}

void GlRenderer::DrawWorld(glm::ivec2 screen) {
    glViewport(0, 0, screen.x, screen.y);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawnViews_.size() < cameras_.size()) {
        drawnViews_.resize(cameras_.size());
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        world_->Draw(views_[i], screen);
        std::swap(views_[i], drawnViews_[i]);
    }
    drawnViews_.resize(cameras_.size());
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
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    world_->BeginFrame();
    stats_ = {};
    ui_->Record(canvases_);
    const bool kept = targetKeepsPixels_ && keptTarget_ == target && keptSize_ == screen;
    keptTarget_ = -1;
    if (RecordWorld(screen)) {
        // Moving: drawn where it is shown; a layer kept now would be stale next frame.
        layer_->Forget();
        DrawWorld(screen);
        stats_.worldRedrawn = true;
        ui_->Draw(*previews_, screen);
    } else {
        const bool partly = kept && layer_->Holds(screen);
        if (!layer_->Holds(screen) && layer_->Begin(screen)) {
            // Still since the last frame: kept from now on, and only copied.
            DrawWorld(screen);
            layer_->End();
            stats_.worldRedrawn = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, screen.x, screen.y);
        const ScreenBox whole{glm::vec2(0.0f), glm::vec2(screen)};
        const ScreenBox changed = partly ? ui_->Changed(screen) : whole;
        if (!layer_->Holds(screen)) {
            DrawWorld(screen);
            stats_.worldRedrawn = true;
            ui_->Draw(*previews_, screen);
        } else if (!changed.empty()) {
            layer_->Copy(changed, screen);
            ++stats_.drawCalls;
            ui_->Draw(*previews_, screen, partly ? &changed : nullptr);
            glDisable(GL_SCISSOR_TEST);
        }
    }
    glViewport(0, 0, screen.x, screen.y);
    keptTarget_ = target;
    keptSize_ = screen;
    stats_.drawCalls += world_->TakeDrawCalls() + ui_->TakeDrawCalls();
}

}  // namespace engine
