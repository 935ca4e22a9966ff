/*
 * Flattens what one camera is given into plain view-space values that can be drawn without going
 * back to the scene. Record fills the view's settings and backdrops, then walks the meshes once,
 * noting shadow casters and handing each mesh to Queue, which files it in one of four lists by
 * shader and shape. Finish comes after that walk, because a board's shadows need the complete
 * caster list and the sorts need complete lists; it appends to the view and empties the four
 * lists. Queue and Finish also work without Record, and then the caller prepares the view and the
 * casters.
 */
#include "engine/platform/gl/GlWorldRecorder.hpp"

#include <algorithm>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/platform/gl/GlMeshCache.hpp"
#include "engine/platform/gl/GlMeshShaders.hpp"
#include "engine/platform/gl/GlTextureCache.hpp"
#include "engine/platform/gl/GlassCode.hpp"
#include "engine/render/BallSymbol.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {

using Kind = GlMeshShaders::Kind;
using Traced = GlWorldView::Traced;

// A property from the renderer's block, else its material, else the shader's default.
float FloatOf(const MeshRenderer& renderer, std::string_view name, float fallback) {
    const Material* material = renderer.sharedMaterial;
    float shared = material ? material->GetFloat(name, fallback) : fallback;
    return renderer.propertyBlock().GetFloat(name, shared);
}

// The same precedence as FloatOf; a renderer with no material and no _Color in its block comes out
// white.
glm::vec4 ColorOf(const MeshRenderer& renderer) {
    const Material* material = renderer.sharedMaterial;
    glm::vec4 shared = material ? material->GetColor("_Color") : glm::vec4(1.0f);
    return renderer.propertyBlock().GetColor("_Color", shared);
}

// The rows of an affine matrix: what the traced shaders read.
void Rows(const glm::mat4& m, glm::vec4 (&rows)[3]) {
    // glm indexes by column first, so row i collects component i of all four columns, and the last
    // row of an affine matrix, 0 0 0 1, is dropped. A translation by (5, 6, 7) gives (1, 0, 0, 5),
    // (0, 1, 0, 6) and (0, 0, 1, 7).
    for (int i = 0; i < 3; ++i) {
        rows[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    }
}

// Stores the placement both ways, from the unit shape to the view and back, so unitToView has to
// be invertible: no radius, height or scale of zero.
Traced MakeTraced(const glm::mat4& unitToView, glm::vec4 color, glm::vec4 material) {
    Traced traced;
    Rows(unitToView, traced.modelView);
    Rows(glm::inverse(unitToView), traced.toLocal);
    traced.color = color;
    traced.material = material;
    return traced;
}

// std::sort is not stable, so equal distances are settled by order; without that, overlapping
// items at one distance could swap places. Distances 5, 9, 9 with orders 0, 1, 2 come out as
// orders 1, 2, 0.
template <class T>
void SortFarthestFirst(std::vector<T>& items) {
    std::sort(items.begin(), items.end(), [](const T& a, const T& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

}  // namespace

// Shader kind and mesh shape decide together: a sphere with a shader that is neither ball, unlit,
// glass nor flask bottom falls through to the ordinary mesh path at the end.
void GlWorldRecorder::Queue(const MeshRenderer& renderer, const glm::mat4& modelView) {
    const Material* material = renderer.sharedMaterial;
    const uint32_t shaderIndex = GlMeshShaders::IndexOf(
        material ? std::string_view(material->shader) : GlMeshShaders::kFallback);
    const GlMeshShaders::Entry& shader = GlMeshShaders::kAll[shaderIndex];
    const Mesh& mesh = *renderer.mesh;
    const glm::vec4 color = ColorOf(renderer);
    // The camera looks along negative z in view space, so an origin at z = -12 is at distance 12.
    // The mesh's origin alone decides its place in the sort, not its nearest point.
    const float distance = -modelView[3].z;
    const size_t order = queued_++;
    const bool round = mesh.shape == Mesh::Shape::Sphere;
    const bool tracedShape =
        round || mesh.shape == Mesh::Shape::Tube || mesh.shape == Mesh::Shape::TubeBottom;
    const uint32_t texture = textures_.Of(material ? material->mainTexture : nullptr);
    if (round && (shader.kind == Kind::Ball || shader.kind == Kind::Unlit)) {
        const float lighting = shader.kind == Kind::Unlit ? 1.0f : 0.0f;
        // Packed as the ball programs read it: glossiness, metallic, 1 for unlit or 0 for lit, and
        // the symbol. The last one also decides which ball program the world renderer picks.
        const glm::vec4 values(FloatOf(renderer, "_Glossiness", 0.5f),
                               FloatOf(renderer, "_Metallic", 0.0f), lighting,
                               FloatOf(renderer, kBallSymbolProperty, 0.0f));
        ballsSorted_.push_back(
            {MakeTraced(glm::scale(modelView, glm::vec3(mesh.radius)), color, values), distance,
             order, texture});
        return;
    }
    if (tracedShape && (shader.kind == Kind::Glass || shader.kind == Kind::FlaskBottom)) {
        const bool tube = mesh.shape == Mesh::Shape::Tube;
        // Stretches the unit shape to the mesh's size: a tube of radius 0.5 and height 4 gets
        // (0.5, 2, 0.5), while spheres and lower halves scale evenly.
        const glm::vec3 scale =
            tube ? glm::vec3(mesh.radius, mesh.height * 0.5f, mesh.radius) : glm::vec3(mesh.radius);
        const int shape = round ? GlassCode::kShapeSphere
                                : (tube ? GlassCode::kShapeTube : GlassCode::kShapeLowerHalf);
        // Shape, shade and side share one number as separate bits, carried to the shader as a
        // float in material.w; the side bit is added below for the near half only.
        const int code =
            shape | (shader.kind == Kind::FlaskBottom ? GlassCode::kShadeFlaskBottom : 0);
        glm::vec4 values(FloatOf(renderer, "_Glossiness", 0.5f),
                         FloatOf(renderer, "_Reflection", 1.0f),
                         FloatOf(renderer, "_Saturation", 1.0f), static_cast<float>(code));
        Traced nearSide = MakeTraced(glm::scale(modelView, scale), color, values);
        nearSide.material.w = static_cast<float>(code | GlassCode::kSideNear);
        Traced farSide = nearSide;
        farSide.material.w = static_cast<float>(code);
        // Without a far-side colour in the block, both sides share the renderer's own colour.
        farSide.color = renderer.propertyBlock().GetColor(kFarSideColorProperty, color);
        // Doubling the order gives each renderer two neighbouring numbers, so at equal distance
        // its halves stay together with the far one first: order 3 becomes 6 and 7, order 4
        // becomes 8 and 9.
        glassSorted_.push_back({farSide, distance, 2 * order, 0});
        glassSorted_.push_back({nearSide, distance, 2 * order + 1, 0});
        return;
    }
    GlWorldView::Mesh item;
    item.modelView = modelView;
    item.color = color;
    item.material = {FloatOf(renderer, "_Glossiness", 0.5f), FloatOf(renderer, "_Metallic", 0.0f),
                     FloatOf(renderer, "_Reflection", 1.0f),
                     FloatOf(renderer, "_Saturation", 1.0f)};
    item.shader = shaderIndex;
    item.mesh = meshes_.IndexOf(mesh);
    item.texture = texture;
    // An alpha below 1 makes a mesh see-through whatever its shader says. Opaque meshes are not
    // sorted, since the depth test settles what covers what.
    if (shader.transparent || color.a < 1.0f) {
        transparent_.push_back({item, distance, order, texture});
    } else {
        opaque_.push_back(item);
    }
}

void GlWorldRecorder::Finish(GlWorldView& view) {
    for (GlWorldView::Mesh& item : opaque_) {
        // Only planes receive shadows, and with no casters there is nothing to lay, as in a view
        // of meshes alone.
        if (casters_.empty() || GlMeshShaders::kAll[item.shader].kind != Kind::Plane) {
            view.opaque.push_back(item);
            continue;
        }
        // Lay appends to the view's shared list, so the board's range is read off the list's size
        // before and after: 10 before and 13 after means first 10, count 3.
        item.firstShadow = static_cast<uint32_t>(view.shadows.size());
        shadowGroups_.Lay(item.modelView, view.settings.up, GlWorldView::kKeyLight, casters_,
                          view.shadows);
        item.shadows = static_cast<uint32_t>(view.shadows.size()) - item.firstShadow;
        view.opaque.push_back(item);
    }
    SortFarthestFirst(transparent_);
    for (const auto& sorted : transparent_) {
        view.transparent.push_back(sorted.item);
    }
    SortFarthestFirst(ballsSorted_);
    for (const auto& sorted : ballsSorted_) {
        // A batch joins only neighbours in the sorted list, since gathering all balls of one
        // texture would break the farthest-first order. Textures A, A, B, A make three batches
        // with counts 2, 1 and 1.
        if (view.ballBatches.empty() || view.ballBatches.back().texture != sorted.texture) {
            view.ballBatches.push_back(
                {sorted.texture, static_cast<uint32_t>(view.balls.size()), 0});
        }
        view.balls.push_back(sorted.item);
        ++view.ballBatches.back().count;
    }
    SortFarthestFirst(glassSorted_);
    for (const auto& sorted : glassSorted_) {
        view.glass.push_back(sorted.item);
    }
    // The casters are left alone here; Record and BeginMeshes clear them before the next meshes
    // are queued.
    opaque_.clear();
    transparent_.clear();
    ballsSorted_.clear();
    glassSorted_.clear();
    queued_ = 0;
}

void GlWorldRecorder::Record(const Camera& camera, const std::vector<const MeshRenderer*>& meshes,
                             const std::vector<const SpriteRenderer*>& sprites,
                             const std::vector<const ParticleSystem*>& particles, glm::ivec2 screen,
                             GlWorldView& view) {
    view.Clear();
    GlWorldView::Settings& settings = view.settings;
    settings.view = camera.viewMatrix();
    settings.projection = camera.projectionMatrix();
    settings.background = camera.backgroundColor;
    // Cutting the matrix down to 3x3 drops the camera's position, so only its rotation acts on the
    // world's up direction.
    settings.up = glm::normalize(glm::mat3(settings.view) * glm::vec3(0.0f, 1.0f, 0.0f));
    // The view-space height of one pixel, at distance 1 for a perspective camera and at any
    // distance for an orthographic one. With projection[1][1] = 1 and 1000 rows it is 0.002; the
    // max keeps a screen of zero height from dividing by zero.
    settings.pixel = 2.0f / (settings.projection[1][1] * static_cast<float>(std::max(screen.y, 1)));
    settings.orthographic = camera.orthographic ? 1 : 0;
    settings.clearColor = camera.clearColor ? 1 : 0;
    const glm::mat4& viewMatrix = settings.view;

    // Backdrops: cover the view, keeping the sprite's proportions, behind everything.
    const float screenAspect =
        static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
    for (const SpriteRenderer* sprite : sprites) {
        // A negative sorting order marks a backdrop; the other sprites are gathered after the
        // meshes.
        if (sprite->sortingOrder >= 0) {
            continue;
        }
        glm::vec2 size = sprite->sprite ? sprite->sprite->size : glm::vec2(1.0f);
        float spriteAspect = size.y > 0.0f ? size.x / size.y : 1.0f;
        // One axis fits exactly and the other overflows. On a square screen a sprite twice as wide
        // as tall gets (2, 1), and one twice as tall as wide gets (1, 2). The doubling below is
        // there because clip space is 2 units across and the quad is 1.
        glm::vec2 cover = spriteAspect > screenAspect
                              ? glm::vec2(spriteAspect / screenAspect, 1.0f)
                              : glm::vec2(1.0f, screenAspect / spriteAspect);
        // At the far end of the depth range: hidden wherever a board is drawn first.
        view.backdrops.push_back({glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 1.0f}),
                                             glm::vec3(2.0f * cover, 1.0f)),
                                  sprite->color, textures_.Of(sprite->sprite)});
    }

    casters_.clear();
    for (const MeshRenderer* renderer : meshes) {
        // Queue dereferences the mesh, so renderers without one have to be dropped here.
        if (!renderer->mesh) {
            continue;
        }
        const Mesh::Shape shape = renderer->mesh->shape;
        if (shape == Mesh::Shape::Sphere || shape == Mesh::Shape::TubeBottom) {
            // A caster is a plain sphere, so the largest axis counts, and mirrored (negative)
            // scales count by their size: radius 0.5 under scale (1, -2, 1) casts as radius 1.
            glm::vec3 scale = glm::abs(renderer->transform()->lossyScale());
            glm::vec4 centre = viewMatrix * glm::vec4(renderer->transform()->position(), 1.0f);
            casters_.emplace_back(glm::vec3(centre),
                                  renderer->mesh->radius * std::max({scale.x, scale.y, scale.z}));
        }
        Queue(*renderer, viewMatrix * renderer->transform()->localToWorldMatrix());
    }
    Finish(view);

    sprites_.clear();
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i]->sortingOrder >= 0) {
            sprites_.emplace_back(sprites[i]->sortingOrder, i);
        }
    }
    // Pairs compare by sorting order and then by index, so sprites with equal sorting orders keep
    // the order they were passed in.
    std::sort(sprites_.begin(), sprites_.end());
    for (const auto& [sortingOrder, index] : sprites_) {
        const SpriteRenderer& sprite = *sprites[index];
        // Converts the picture's pixels to world units; a renderer without a sprite becomes a
        // square of one unit.
        glm::vec2 size =
            sprite.sprite ? sprite.sprite->size / SpriteRenderer::kPixelsPerUnit : glm::vec2(1.0f);
        view.sprites.push_back({viewMatrix * sprite.transform()->localToWorldMatrix() *
                                    glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f)),
                                sprite.color, textures_.Of(sprite.sprite)});
    }

    for (const ParticleSystem* burst : particles) {
        for (const Particle& piece : burst->particles()) {
            // Only the centre is moved into view space; rotation and size are passed on as the
            // particle has them.
            glm::vec3 centre(viewMatrix * glm::vec4(piece.position, 1.0f));
            view.confetti.push_back({glm::vec4(centre, piece.rotation),
                                     glm::vec4(piece.size, 0.0f, 0.0f), piece.color});
        }
    }
}

}  // namespace engine
