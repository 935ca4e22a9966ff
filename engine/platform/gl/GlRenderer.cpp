/*
 * Draws a frame from a world by gathering its cameras, meshes, sprites, particles and canvases,
 * recording them as views, and comparing those views with the ones drawn last. The comparison
 * picks the path: changed views are drawn anew, while unchanged ones are drawn once into the kept
 * layer and then copied from it under the UI. RecordWorld must come before DrawWorld, which swaps
 * the recorded views into the drawn ones that the next comparison uses. Font baking runs beside
 * this in parts, before the renderer exists through BakeFontPart and afterwards through TendFont,
 * one step a frame.
 */
#include "engine/platform/gl/GlRenderer.hpp"

#include "engine/fx/ParticleSystem.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/gl/GlShaders.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

namespace {

// True only where nothing is at `path`: anything else there (a folder, a file that cannot be
// read) is tried, and its fault said.
bool Absent(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw. A status that fails for a reason other than
    // absence gives another type than not_found, so such a file is still tried.
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace

// GlStartedPrograms::Take uses up one entry per call, so a program needed by two owners has to be
// started twice; the second owner would otherwise compile its own on the spot.
void GlRenderer::StartPrograms(GlStartedPrograms& programs) {
    for (const GlShaders::Program* program : GlShaders::kPrograms) {
        programs.Start(*program);
    }
    // The board's kept layer copies with a program of its own, as the 3D layer does.
    programs.Start(GlShaders::kLayerCopyProgram);
}

// True means that the bake is going on or complete, so the caller repeats the call until
// `groundwork.font` is set. The first call both starts the bake and does its first part.
bool GlRenderer::BakeFontPart(const std::string& assetsDir, Groundwork& groundwork,
                              std::string& error) {
    if (groundwork.font) {
        return true;
    }
    const std::string fallback = assetsDir + "/" + kFallbackFontFile;
    if (!groundwork.baking) {
        const std::string main = assetsDir + "/" + kFontFile;
        groundwork.fallbackAwaited = Absent(fallback);
        groundwork.baking = groundwork.fallbackAwaited
                                ? FontAtlas::StartLoad(main, error)
                                : FontAtlas::StartLoad(main, fallback, error);
        if (!groundwork.baking) {
            return false;
        }
        // Has to be set before the first Next below, which already bakes a part.
        if (groundwork.bakeOnlyFor) {
            groundwork.baking->BakeOnlyFor(*groundwork.bakeOnlyFor);
        }
    }
    // The failed bake is dropped, so another call would start again from the files.
    if (!groundwork.baking->Next(error)) {
        groundwork.baking.reset();
        return false;
    }
    if (groundwork.baking->done()) {
        // A broken fallback does not fail the bake: the main font is kept, and the flag later
        // stops TendFont from trying that file again.
        if (!groundwork.baking->fallbackError().empty()) {
            Log::Warning(groundwork.baking->fallbackError());
            groundwork.fallbackBroken = true;
        }
        if (groundwork.fallbackAwaited) {
            Log::Info(fallback +
                      " is not here (yet): its characters are baked once a text needs "
                      "them");
        }
        groundwork.font = groundwork.baking->Take();
        groundwork.baking.reset();
    }
    return true;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::string& assetsDir, std::string& error) {
    Groundwork groundwork;
    return Create(assetsDir, groundwork, error);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::string& assetsDir, Groundwork& groundwork,
                                               std::string& error) {
    // Finishes whatever the caller has left of the font: no pass when it is baked already, all the
    // parts when nothing was begun.
    while (!groundwork.font) {
        if (!BakeFontPart(assetsDir, groundwork, error)) {
            return nullptr;
        }
    }
    GlStartedPrograms& programs = groundwork.programs;
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(assetsDir));
    // Carried over so that TendFont knows whether to look for the fallback later or to leave it
    // out.
    renderer->fallbackAwaited_ = groundwork.fallbackAwaited;
    renderer->fallbackBroken_ = groundwork.fallbackBroken;
    renderer->world_ =
        GlWorldRenderer::Create(renderer->textures_, renderer->meshCache_, programs, error);
    if (!renderer->world_) {
        return nullptr;
    }
    // The preview keeps references to the recorder and the world renderer, so it is made after
    // `world_`, and being declared after it is also destroyed before it.
    renderer->previews_ = std::make_unique<GlModelPreview>(renderer->recorder_, *renderer->world_);
    renderer->ui_ =
        GlUiRenderer::Create(std::move(groundwork.font), renderer->textures_, programs, error);
    if (!renderer->ui_) {
        return nullptr;
    }
    renderer->layer_ = GlKeptLayer::Create("3D layer", programs, error);
    if (!renderer->layer_) {
        return nullptr;
    }
    return renderer;
}

// The lambda keeps this object's address, so the renderer must stay where it was made; it lives
// behind a unique_ptr and cannot be copied. `recorder_` refers to the two caches, which are
// declared before it and so exist by then.
GlRenderer::GlRenderer(const std::string& assetsDir)
    : textures_(assetsDir, [this](const Sprite& sprite) { return GradientOf(sprite); }),
      recorder_(textures_, meshCache_),
      assetsDir_(assetsDir) {}

GlRenderer::~GlRenderer() = default;

// Walks the tree depth first. An inactive or destroyed object takes its whole subtree out of the
// frame, while a disabled component leaves out only itself.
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
            // The second value is the position in gathering order, which settles ties when
            // GatherAll sorts.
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
            // A canvas nested in another is not listed by itself; only the one that RootOf names
            // for its object is.
            if (Canvas::RootOf(object) == canvas) {
                canvasOrder_.emplace_back(canvas, canvasOrder_.size());
            }
        }
    }
    for (const Transform* child : object->transform()->children()) {
        Gather(child->gameObject(), underCanvas);
    }
}

// Fills `views_` and leaves `drawnViews_` alone, so it can be called without drawing and the
// difference is still found next time. No cameras now and none drawn last time counts as
// unchanged.
bool GlRenderer::RecordWorld(glm::ivec2 screen) {
    // Only ever grown, so views of cameras that went away keep their storage for reuse.
    if (views_.size() < cameras_.size()) {
        views_.resize(cameras_.size());
    }
    // A different number of cameras is a change in itself. It also guards the loop: once `same` is
    // false, `drawnViews_[i]` is not read, which could be past the end.
    bool same = drawnViews_.size() == cameras_.size();
    for (size_t i = 0; i < cameras_.size(); ++i) {
        recorder_.Record(*cameras_[i].first, meshes_, sprites_, particles_, screen, views_[i]);
        same = same && views_[i].SameAs(drawnViews_[i]);
    }
    return !same;
}

void GlRenderer::DrawWorld(glm::ivec2 screen) {
    glViewport(0, 0, screen.x, screen.y);
    // glClear obeys the depth mask, so with depth writes left off by an earlier draw the old
    // depths would stay.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawnViews_.size() < cameras_.size()) {
        drawnViews_.resize(cameras_.size());
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        world_->Draw(views_[i], screen);
        // Swapped rather than copied, so both lists keep their storage. `views_` holds an older
        // view afterwards and must be recorded again before the next draw.
        std::swap(views_[i], drawnViews_[i]);
    }
    // Drops the views of cameras that are gone. Going from two cameras to one, a list left at two
    // would never match the count in RecordWorld, and the scene would never count as still.
    drawnViews_.resize(cameras_.size());
}

// A budget of zero or less means no limit. For example, 1920 by 1080 is 2073600 pixels; with a
// budget of 518400 the scale is the root of 0.25, so 0.5, and the 3D is drawn at 960 by 540.
glm::ivec2 GlRenderer::WorldSize(glm::ivec2 screen) const {
    const double pixels = static_cast<double>(screen.x) * static_cast<double>(screen.y);
    if (worldPixelBudget_ <= 0 || pixels <= static_cast<double>(worldPixelBudget_)) {
        return screen;
    }
    // The same proportions, rounded down so the budget holds.
    const double scale = std::sqrt(static_cast<double>(worldPixelBudget_) / pixels);
    // The conversion to whole numbers cuts off the fraction, and the lower limit of 1 keeps a very
    // narrow screen from getting a side of zero.
    return glm::max(glm::ivec2(1), glm::ivec2(glm::dvec2(screen) * scale));
}

void GlRenderer::GatherAll(const World& world) {
    cameras_.clear();
    meshes_.clear();
    sprites_.clear();
    particles_.clear();
    canvasOrder_.clear();
    canvases_.clear();
    // Only objects without a parent start a walk, since Gather reaches the others through them;
    // starting from each object would gather children twice.
    for (const auto& object : world.objects()) {
        if (!object->transform()->parent()) {
            Gather(object.get(), false);
        }
    }
    // std::sort does not keep the order of equals, so the gathering position decides them. Depths
    // 0, 1, 0 gathered in that order are drawn as first, third, second, the same way each frame.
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
}

// Each call searches from the start again and relies on HasUiPicture being true once UiOf has
// painted a sprite. A sprite shared by several images is therefore painted once.
bool GlRenderer::PaintNextPicture(const World& world) {
    for (const Image* image : world.FindObjectsOfType<Image>()) {
        if (image->enabled() && image->sprite && !textures_.HasUiPicture(image->sprite)) {
            textures_.UiOf(image->sprite);
            return true;
        }
    }
    return false;
}

void GlRenderer::PaintPictures(World& world) {
    GatherAll(world);
    // Recorded before the atlas is prepared, so that the pictures this recording brings in are
    // there by then.
    ui_->Record(canvases_);
    textures_.atlas().Prepare();
    // The result is ignored and nothing is marked as drawn, so the first Render still sees these
    // views as new and draws them.
    RecordWorld(WorldSize(glm::ivec2(world.screen().width, world.screen().height)));
}

// Repeats TendFont's conditions for having something to do, but without looking for the file.
// After a failed late bake it stays false, as Render no longer calls TendFont.
bool GlRenderer::HasPendingWork(const World& world) const {
    if (lateBakeFailed_) {
        return false;
    }
    const FontAtlas& font = ui_->font();
    return lateBaking_ || (!font.hasEveryRange() && font.wantsMissingRanges()) ||
           (fallbackAwaited_ && font.wantsFallback() &&
            world.time().unscaledTime >= nextFallbackLook_);
}

// Does one step a call: start a bake, bake one part, or take the finished atlas. The old atlas
// stays in use until a better one is complete.
void GlRenderer::TendFont(const World& world) {
    const std::string fallback = assetsDir_ + "/" + kFallbackFontFile;
    std::string error;
    if (!lateBaking_) {
        const FontAtlas& font = ui_->font();
        bool due = !font.hasEveryRange() && font.wantsMissingRanges();
        if (!due && fallbackAwaited_ && font.wantsFallback()) {
            // A look is a file system call: once in a while, and only while a text wants the
            // font.
            const double now = world.time().unscaledTime;
            if (now >= nextFallbackLook_) {
                // Set before the file is looked for, so an absent file also costs just one look
                // per interval: a look at 12.0 puts the next at 13.0.
                nextFallbackLook_ = now + kFallbackLookEvery;
                due = !Absent(fallback);
            }
        }
        if (!due) {
            return;
        }
        // Everything there is to bake: every range, and the fallback unless it is absent or
        // known broken.
        const std::string main = assetsDir_ + "/" + kFontFile;
        // Looked for again here, because a bake that is due for missing ranges has not checked the
        // file yet.
        const bool withFallback = !fallbackBroken_ && !Absent(fallback);
        // A fallback that came broken is baked without, and said once the bake is done.
        lateBaking_ = withFallback ? FontAtlas::StartLoad(main, fallback, error)
                                   : FontAtlas::StartLoad(main, error);
        if (!lateBaking_) {
            Log::Warning(error + "; the font is not baked again");
            // Both flags end the matter: Render stops calling this method, and the atlas in use
            // stays.
            fallbackAwaited_ = false;
            lateBakeFailed_ = true;
        }
        return;
    }
    // A part a frame: the browser's frame must not turn into a long task.
    if (!lateBaking_->Next(error)) {
        Log::Warning(error + "; the font is not baked again");
        lateBaking_.reset();
        fallbackAwaited_ = false;
        lateBakeFailed_ = true;
        return;
    }
    if (!lateBaking_->done()) {
        return;
    }
    if (!lateBaking_->fallbackError().empty()) {
        // A file that came broken stays broken.
        Log::Warning(lateBaking_->fallbackError());
        fallbackBroken_ = true;
        fallbackAwaited_ = false;
    }
    std::unique_ptr<FontAtlas> font = lateBaking_->Take();
    lateBaking_.reset();
    if (!font) {
        return;
    }
    const FontAtlas& old = ui_->font();
    // Gaining ranges must not cost a fallback the old atlas already has, as its characters would
    // be lost from the screen.
    const bool moreRanges = font->hasEveryRange() && !old.hasEveryRange() &&
                            (font->hasFallback() || !old.hasFallback());
    const bool gotFallback = font->hasFallback() && !old.hasFallback();
    if (gotFallback) {
        fallbackAwaited_ = false;
        Log::Info(fallback + " is baked: its characters are drawn from now on");
    }
    // An atlas that brings nothing new is dropped. `old` refers to the atlas held by the UI, so
    // the comparisons are made before SetFont replaces it.
    if (moreRanges || gotFallback) {
        ui_->SetFont(std::move(font));
    }
}

void GlRenderer::Render(World& world) {
    // Comes before the UI is recorded, so that a newly swapped atlas serves the whole frame.
    if (!lateBakeFailed_) {
        TendFont(world);
    }
    GatherAll(world);
    const glm::ivec2 screen(world.screen().width, world.screen().height);
    // Remembered because drawing into the layer binds another framebuffer, and because the kept
    // pixels belong to this target only.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    world_->BeginFrame();
    stats_ = {};
    ui_->Record(canvases_);
    // Old pixels count only when the target keeps them and the last frame went to the same
    // framebuffer at the same size. `keptTarget_` is then cleared until the end of Render, so a
    // frame left midway is not taken for a whole one.
    const bool kept = targetKeepsPixels_ && keptTarget_ == target && keptSize_ == screen;
    keptTarget_ = -1;
    const glm::ivec2 drawn = WorldSize(screen);
    const bool stretched = drawn != screen;
    const ScreenBox whole{glm::vec2(0.0f), glm::vec2(screen)};
    // Without a layer to draw a smaller picture into, the 3D is drawn at the screen's size.
    const auto drawWhole = [&] {
        // The views were recorded for the smaller size, so they are recorded again for the screen
        // before being drawn at its size.
        if (stretched) {
            RecordWorld(screen);
        }
        DrawWorld(screen);
        stats_.worldRedrawn = true;
        stats_.worldSize = screen;
        ui_->Draw(*previews_, screen);
    };
    if (RecordWorld(drawn)) {
        // Moving: drawn where it is shown; a layer kept now would be stale next frame. At a
        // budget it is drawn into the layer all the same, and stretched.
        layer_->Forget();
        if (stretched && layer_->Begin(drawn)) {
            DrawWorld(drawn);
            layer_->End();
            stats_.worldRedrawn = true;
            stats_.worldSize = drawn;
            // DrawWorld set the viewport to the smaller size, which would confine the stretched
            // copy to a corner of the screen.
            glViewport(0, 0, screen.x, screen.y);
            layer_->Copy(whole, screen);
            // The copy is counted by hand, since the counts added at the end come from the world
            // and UI renderers.
            ++stats_.drawCalls;
            ui_->Draw(*previews_, screen);
        } else {
            drawWhole();
        }
    } else {
        // Read before the layer can be drawn below: a layer made in this very frame has to be
        // copied whole, not just where the UI changed.
        const bool partly = kept && layer_->Holds(drawn);
        if (!layer_->Holds(drawn) && layer_->Begin(drawn)) {
            // Still since the last frame: kept from now on, and only copied.
            DrawWorld(drawn);
            layer_->End();
            stats_.worldRedrawn = true;
            stats_.worldSize = drawn;
        }
        // Drawing the layer may have bound its own framebuffer, so the caller's is bound again
        // before anything goes to the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, screen.x, screen.y);
        const ScreenBox changed = partly ? ui_->Changed(screen) : whole;
        if (!layer_->Holds(drawn)) {
            drawWhole();
        } else if (!changed.empty()) {
            layer_->Copy(changed, screen);
            ++stats_.drawCalls;
            ui_->Draw(*previews_, screen, partly ? &changed : nullptr);
            // Clears obey the scissor test too, so one left on would keep DrawWorld from clearing
            // the whole target in a later frame.
            glDisable(GL_SCISSOR_TEST);
        }
    }
    glViewport(0, 0, screen.x, screen.y);
    // Set only now that the target holds a complete frame, which lets the next one redraw just a
    // part of it.
    keptTarget_ = target;
    keptSize_ = screen;
    stats_.drawCalls += world_->TakeDrawCalls() + ui_->TakeDrawCalls();
}

}  // namespace engine
