#include "engine/platform/gl/GlWorldRenderer.hpp"

#include "engine/fx/ParticleSystem.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/gl/GlShaders.hpp"
#include "engine/platform/gl/GlTextureCache.hpp"
#include "engine/platform/gl/GlassCode.hpp"
#include "engine/platform/gl/MeshGeometry.hpp"
#include "engine/platform/gl/ShadowGroups.hpp"
#include "engine/render/BallSymbol.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {

// Towards the key light, in view space: above, to the left and in front of the viewer.
const glm::vec3 kKeyLight = glm::normalize(glm::vec3(-0.45f, 0.7f, 0.55f));
// The shader drawn when a material names one the renderer does not know.
constexpr std::string_view kFallbackShader = "ball";

using Traced = GlWorldView::Traced;

struct ShaderSource {
    const GlShaders::Program& program;
    bool transparent;
};

// The order of GlWorldRenderer::Kind.
constexpr ShaderSource kShaders[] = {
    {GlShaders::kMeshBallProgram, false},       {GlShaders::kMeshGlassProgram, true},
    {GlShaders::kMeshFlaskBottomProgram, true}, {GlShaders::kMeshPlaneProgram, false},
    {GlShaders::kMeshUnlitProgram, false},
};

// A property from the renderer's block, else its material, else the shader's default.
float FloatOf(const MeshRenderer& renderer, std::string_view name, float fallback) {
    const Material* material = renderer.sharedMaterial;
    float shared = material ? material->GetFloat(name, fallback) : fallback;
    return renderer.propertyBlock().GetFloat(name, shared);
}

glm::vec4 ColorOf(const MeshRenderer& renderer) {
    const Material* material = renderer.sharedMaterial;
    glm::vec4 shared = material ? material->GetColor("_Color") : glm::vec4(1.0f);
    return renderer.propertyBlock().GetColor("_Color", shared);
}

// The rows of an affine matrix: what the traced shaders read.
void Rows(const glm::mat4& m, glm::vec4 (&rows)[3]) {
    for (int i = 0; i < 3; ++i) {
        rows[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    }
}

Traced MakeTraced(const glm::mat4& unitToView, glm::vec4 color, glm::vec4 material) {
    Traced traced;
    Rows(unitToView, traced.modelView);
    Rows(glm::inverse(unitToView), traced.toLocal);
    traced.color = color;
    traced.material = material;
    return traced;
}

template <class T>
void SortFarthestFirst(std::vector<T>& items) {
    std::sort(items.begin(), items.end(), [](const T& a, const T& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

// Two triangles over a square of corners -extent..extent.
std::vector<float> Square(float extent) {
    return {-extent, -extent, extent, -extent, extent,  extent,
            -extent, -extent, extent, extent,  -extent, extent};
}

// A polygon of `sides` around the unit circle, as triangles from its middle: what a round soft
// shadow covers, a fifth fewer pixels than its square.
std::vector<float> AroundCircle(int sides) {
    std::vector<float> corners;
    const float reach = 1.0f / std::cos(glm::pi<float>() / static_cast<float>(sides));
    for (int i = 0; i < sides; ++i) {
        for (int corner : {i, i + 1}) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(corner) / static_cast<float>(sides);
            corners.insert(corners.end(), {std::cos(angle) * reach, std::sin(angle) * reach});
        }
        corners.insert(corners.end(), {0.0f, 0.0f});
    }
    return corners;
}

// Corners for kBallVertex: a direction and 0 (the ring's inside) or 1 (its outside). The outside
// is a polygon around its circle, the inside one within its circle.
constexpr int kBallSides = 16;
glm::vec3 BallCorner(int side, float outside) {
    const float angle = glm::two_pi<float>() * static_cast<float>(side) / kBallSides;
    const float reach = outside > 0.0f ? 1.0f / std::cos(glm::pi<float>() / kBallSides) : 1.0f;
    return {std::cos(angle) * reach, std::sin(angle) * reach, outside};
}

void Corners(std::vector<float>& into, std::initializer_list<glm::vec3> corners) {
    for (glm::vec3 c : corners) {
        into.insert(into.end(), {c.x, c.y, c.z});
    }
}

// The square round a ball's outline, for the pixels it covers: two triangles. A fan of slivers
// meeting at the middle shades the small blocks along every one of its seams once a side.
std::vector<float> AroundBall() {
    std::vector<float> corners;
    Corners(corners, {{-1.0f, -1.0f, 1.0f},
                      {1.0f, -1.0f, 1.0f},
                      {1.0f, 1.0f, 1.0f},
                      {-1.0f, -1.0f, 1.0f},
                      {1.0f, 1.0f, 1.0f},
                      {-1.0f, 1.0f, 1.0f}});
    return corners;
}

std::vector<float> Ring() {
    std::vector<float> corners;
    for (int i = 0; i < kBallSides; ++i) {
        glm::vec3 in0 = BallCorner(i, 0.0f);
        glm::vec3 in1 = BallCorner(i + 1, 0.0f);
        glm::vec3 out0 = BallCorner(i, 1.0f);
        glm::vec3 out1 = BallCorner(i + 1, 1.0f);
        Corners(corners, {in0, out0, out1, in0, out1, in1});
    }
    return corners;
}

std::vector<GlInstancedShape::Attribute> ShadowAttributes() {
    using Shadow = GlWorldView::Shadow;
    std::vector<GlInstancedShape::Attribute> attributes{{1, 4, offsetof(Shadow, middle)},
                                                        {2, 1, offsetof(Shadow, casters)}};
    for (unsigned i = 0; i < Shadow::kCasters; ++i) {
        attributes.push_back({3 + i, 4, offsetof(Shadow, caster) + i * sizeof(glm::vec4)});
    }
    return attributes;
}

// The twelve triangles of the cube 0..1, wound counter-clockwise seen from outside.
std::vector<float> Cube() {
    std::vector<float> corners;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            if (sign < 0.0f) {
                std::swap(u, v);
            }
            const glm::vec3 middle = glm::vec3(0.5f) + normal * 0.5f;
            for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                glm::vec2(-1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                glm::vec3 p = middle + (c.x * u + c.y * v) * 0.5f;
                corners.insert(corners.end(), {p.x, p.y, p.z});
            }
        }
    }
    return corners;
}

std::vector<GlInstancedShape::Attribute> TracedAttributes() {
    std::vector<GlInstancedShape::Attribute> attributes;
    for (unsigned i = 0; i < 8; ++i) {
        attributes.push_back({1 + i, 4, i * sizeof(glm::vec4)});
    }
    return attributes;
}

template <class T>
size_t Push(GlInstanceStream& stream, const std::vector<T>& items) {
    return items.empty() ? 0 : stream.Push(items.data(), items.size() * sizeof(T));
}

}  // namespace

std::unique_ptr<GlWorldRenderer> GlWorldRenderer::Create(GlTextureCache& textures,
                                                         std::string& error) {
    std::unique_ptr<GlWorldRenderer> renderer(new GlWorldRenderer(textures));
    return renderer->Build(error) ? std::move(renderer) : nullptr;
}

GlWorldRenderer::GlWorldRenderer(GlTextureCache& textures)
    : textures_(textures), quad_(std::make_unique<GlMesh>(MeshGeometry::Quad(1.0f, 1.0f))) {}

GlWorldRenderer::~GlWorldRenderer() = default;

bool GlWorldRenderer::Build(std::string& error) {
    auto mesh = [&](Shader& into, const ShaderSource& source, Kind kind) {
        into.program = GlProgram::Create(source.program, error);
        if (!into.program) {
            return false;
        }
        const GlProgram& p = *into.program;
        into.kind = kind;
        into.transparent = source.transparent;
        into.modelView = p.Uniform("uModelView");
        into.projection = p.Uniform("uProjection");
        into.normalMatrix = p.Uniform("uNormalMatrix");
        into.color = p.Uniform("uColor");
        into.glossiness = p.Uniform("uGlossiness");
        into.metallic = p.Uniform("uMetallic");
        into.reflection = p.Uniform("uReflection");
        into.saturation = p.Uniform("uSaturation");
        into.texture = p.Uniform("uTexture");
        into.up = p.Uniform("uUp");
        into.keyLight = p.Uniform("uKeyLight");
        into.part = p.Uniform("uPart");
        return true;
    };
    int kind = 0;
    for (const ShaderSource& source : kShaders) {
        Shader shader;
        if (!mesh(shader, source, static_cast<Kind>(kind++))) {
            return false;
        }
        shaders_.emplace_back(source.program.name, std::move(shader));
    }
    if (!mesh(boardDepth_, {GlShaders::kBoardDepthProgram, false}, Kind::Plane)) {
        return false;
    }
    boardCopy_ = GlLayerCopy::Create(error);
    if (!boardCopy_) {
        return false;
    }
    auto instanced = [&](Instanced& into, const GlShaders::Program& source) {
        into.program = GlProgram::Create(source, error);
        if (!into.program) {
            return false;
        }
        const GlProgram& p = *into.program;
        into.projection = p.Uniform("uProjection");
        into.texture = p.Uniform("uTexture");
        into.up = p.Uniform("uUp");
        into.keyLight = p.Uniform("uKeyLight");
        into.orthographic = p.Uniform("uOrthographic");
        into.pixel = p.Uniform("uPixel");
        into.boardToView = p.Uniform("uBoardToView");
        into.edges = p.Uniform("uEdges");
        return true;
    };
    if (!instanced(balls_, GlShaders::kTracedBallProgram) ||
        !instanced(markedBalls_, GlShaders::kTracedMarkedBallProgram) ||
        !instanced(glass_, GlShaders::kTracedGlassProgram) ||
        !instanced(shadows_, GlShaders::kShadowProgram) ||
        !instanced(flakes_, GlShaders::kConfettiProgram)) {
        return false;
    }
    square_ =
        std::make_unique<GlInstancedShape>(AroundBall(), 3, TracedAttributes(), sizeof(Traced));
    ring_ = std::make_unique<GlInstancedShape>(Ring(), 3, TracedAttributes(), sizeof(Traced));
    box_ = std::make_unique<GlInstancedShape>(Cube(), 3, TracedAttributes(), sizeof(Traced));
    shadowDisc_ = std::make_unique<GlInstancedShape>(AroundCircle(16), 2, ShadowAttributes(),
                                                     sizeof(GlWorldView::Shadow));
    flake_ =
        std::make_unique<GlInstancedShape>(Square(0.5f), 2,
                                           std::vector<GlInstancedShape::Attribute>{
                                               {1, 4, offsetof(GlWorldView::Flake, centreAndTurn)},
                                               {2, 4, offsetof(GlWorldView::Flake, size)},
                                               {3, 4, offsetof(GlWorldView::Flake, color)}},
                                           sizeof(GlWorldView::Flake));
    return true;
}

uint32_t GlWorldRenderer::ShaderFor(std::string_view name) const {
    for (size_t i = 0; i < shaders_.size(); ++i) {
        if (shaders_[i].first == name) {
            return static_cast<uint32_t>(i);
        }
    }
    return name == kFallbackShader ? 0 : ShaderFor(kFallbackShader);
}

uint32_t GlWorldRenderer::MeshFor(const Mesh& mesh) {
    auto found = meshIndex_.find(mesh.GetInstanceID());
    if (found == meshIndex_.end()) {
        meshes_.push_back(std::make_unique<GlMesh>(MeshGeometry::Build(mesh)));
        found = meshIndex_.emplace(mesh.GetInstanceID(), static_cast<uint32_t>(meshes_.size() - 1))
                    .first;
    }
    return found->second;
}

void GlWorldRenderer::BeginFrame() {
    stream_.Begin();
}

void GlWorldRenderer::Queue(const MeshRenderer& renderer, const glm::mat4& modelView) {
    const Material* material = renderer.sharedMaterial;
    const uint32_t shaderIndex =
        ShaderFor(material ? std::string_view(material->shader) : kFallbackShader);
    const Shader& shader = shaders_[shaderIndex].second;
    const Mesh& mesh = *renderer.mesh;
    const glm::vec4 color = ColorOf(renderer);
    const float distance = -modelView[3].z;
    const size_t order = queued_++;
    const bool round = mesh.shape == Mesh::Shape::Sphere;
    const bool tracedShape =
        round || mesh.shape == Mesh::Shape::Tube || mesh.shape == Mesh::Shape::TubeBottom;
    const uint32_t texture = textures_.Of(material ? material->mainTexture : nullptr);
    if (round && (shader.kind == Kind::Ball || shader.kind == Kind::Unlit)) {
        const float lighting = shader.kind == Kind::Unlit ? 1.0f : 0.0f;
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
        const glm::vec3 scale =
            tube ? glm::vec3(mesh.radius, mesh.height * 0.5f, mesh.radius) : glm::vec3(mesh.radius);
        const int shape = round ? GlassCode::kShapeSphere
                                : (tube ? GlassCode::kShapeTube : GlassCode::kShapeLowerHalf);
        const int code =
            shape | (shader.kind == Kind::FlaskBottom ? GlassCode::kShadeFlaskBottom : 0);
        glm::vec4 values(FloatOf(renderer, "_Glossiness", 0.5f),
                         FloatOf(renderer, "_Reflection", 1.0f),
                         FloatOf(renderer, "_Saturation", 1.0f), static_cast<float>(code));
        Traced farSide = MakeTraced(glm::scale(modelView, scale), color, values);
        Traced nearSide = farSide;
        nearSide.material.w = static_cast<float>(code | GlassCode::kSideNear);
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
    item.mesh = MeshFor(mesh);
    item.texture = texture;
    if (shader.transparent || color.a < 1.0f) {
        transparent_.push_back({item, distance, order, texture});
    } else {
        opaque_.push_back(item);
    }
}

void GlWorldRenderer::Finish(GlWorldView& view) {
    for (GlWorldView::Mesh& item : opaque_) {
        if (casters_.empty() || shaders_[item.shader].second.kind != Kind::Plane) {
            view.opaque.push_back(item);
            continue;
        }
        item.firstShadow = static_cast<uint32_t>(view.shadows.size());
        shadowGroups_.Lay(item.modelView, view.settings.up, kKeyLight, casters_, view.shadows);
        item.shadows = static_cast<uint32_t>(view.shadows.size()) - item.firstShadow;
        view.opaque.push_back(item);
    }
    SortFarthestFirst(transparent_);
    for (const auto& sorted : transparent_) {
        view.transparent.push_back(sorted.item);
    }
    SortFarthestFirst(ballsSorted_);
    for (const auto& sorted : ballsSorted_) {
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
    opaque_.clear();
    transparent_.clear();
    ballsSorted_.clear();
    glassSorted_.clear();
    queued_ = 0;
}

void GlWorldRenderer::Record(const Camera& camera, const std::vector<const MeshRenderer*>& meshes,
                             const std::vector<const SpriteRenderer*>& sprites,
                             const std::vector<const ParticleSystem*>& particles, glm::ivec2 screen,
                             GlWorldView& view) {
    view.Clear();
    GlWorldView::Settings& settings = view.settings;
    settings.view = camera.viewMatrix();
    settings.projection = camera.projectionMatrix();
    settings.background = camera.backgroundColor;
    settings.up = glm::normalize(glm::mat3(settings.view) * glm::vec3(0.0f, 1.0f, 0.0f));
    settings.pixel = 2.0f / (settings.projection[1][1] * static_cast<float>(std::max(screen.y, 1)));
    settings.orthographic = camera.orthographic ? 1 : 0;
    settings.clearColor = camera.clearColor ? 1 : 0;
    const glm::mat4& viewMatrix = settings.view;

    // Backdrops: cover the view, keeping the sprite's proportions, behind everything.
    const float screenAspect =
        static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
    for (const SpriteRenderer* sprite : sprites) {
        if (sprite->sortingOrder >= 0) {
            continue;
        }
        glm::vec2 size = sprite->sprite ? sprite->sprite->size : glm::vec2(1.0f);
        float spriteAspect = size.y > 0.0f ? size.x / size.y : 1.0f;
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
        if (!renderer->mesh) {
            continue;
        }
        const Mesh::Shape shape = renderer->mesh->shape;
        if (shape == Mesh::Shape::Sphere || shape == Mesh::Shape::TubeBottom) {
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
    std::sort(sprites_.begin(), sprites_.end());
    for (const auto& [sortingOrder, index] : sprites_) {
        const SpriteRenderer& sprite = *sprites[index];
        glm::vec2 size =
            sprite.sprite ? sprite.sprite->size / SpriteRenderer::kPixelsPerUnit : glm::vec2(1.0f);
        view.sprites.push_back({viewMatrix * sprite.transform()->localToWorldMatrix() *
                                    glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f)),
                                sprite.color, textures_.Of(sprite.sprite)});
    }

    for (const ParticleSystem* burst : particles) {
        for (const Particle& flake : burst->particles()) {
            glm::vec3 centre(viewMatrix * glm::vec4(flake.position, 1.0f));
            view.flakes.push_back({glm::vec4(centre, flake.rotation),
                                   glm::vec4(flake.size, 0.0f, 0.0f), flake.color});
        }
    }
}

void GlWorldRenderer::Use(const Shader& shader, const glm::mat4& projection, glm::vec3 up) const {
    glUseProgram(shader.program->id());
    glUniformMatrix4fv(shader.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform3fv(shader.up, 1, glm::value_ptr(up));
    glUniform3fv(shader.keyLight, 1, glm::value_ptr(kKeyLight));
    glUniform1i(shader.texture, 0);
}

void GlWorldRenderer::Use(const Instanced& program, const GlWorldView::Settings& settings) const {
    glUseProgram(program.program->id());
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(settings.projection));
    glUniform3fv(program.up, 1, glm::value_ptr(settings.up));
    glUniform3fv(program.keyLight, 1, glm::value_ptr(kKeyLight));
    glUniform1i(program.texture, 0);
    glUniform1i(program.orthographic, settings.orthographic ? 1 : 0);
    glUniform1f(program.pixel, settings.pixel);
}

void GlWorldRenderer::DrawMesh(const GlWorldView::Mesh& item) {
    DrawMesh(item, shaders_[item.shader].second);
}

void GlWorldRenderer::DrawMesh(const GlWorldView::Mesh& item, const Shader& shader) {
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.modelView));
    glUniformMatrix4fv(shader.modelView, 1, GL_FALSE, glm::value_ptr(item.modelView));
    glUniformMatrix3fv(shader.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(shader.color, 1, glm::value_ptr(item.color));
    glUniform1f(shader.glossiness, item.material.x);
    glUniform1f(shader.metallic, item.material.y);
    glUniform1f(shader.reflection, item.material.z);
    glUniform1f(shader.saturation, item.material.w);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    meshes_[item.mesh]->Draw();
    ++drawCalls_;
}

void GlWorldRenderer::DrawSprite(const GlWorldView::Sprite& sprite, const glm::mat4& projection,
                                 glm::vec3 up) {
    const Shader& shader = shaders_[ShaderFor("unlit")].second;
    Use(shader, projection, up);
    glUniformMatrix4fv(shader.modelView, 1, GL_FALSE, glm::value_ptr(sprite.modelView));
    glUniform4fv(shader.color, 1, glm::value_ptr(sprite.color));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    quad_->Draw();
    ++drawCalls_;
}

void GlWorldRenderer::DrawShadows(const GlWorldView& view, const GlWorldView::Mesh& board,
                                  size_t offset) {
    Use(shadows_, view.settings);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Laid just behind the board and kept only where it is not nearer than the board, so they
    // darken the board's pixels and nothing around it; multiplied into what is there.
    glDepthFunc(GL_GEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
    glUniformMatrix4fv(shadows_.boardToView, 1, GL_FALSE, glm::value_ptr(board.modelView));
    shadowDisc_->Draw(stream_, offset + board.firstShadow * sizeof(GlWorldView::Shadow),
                      static_cast<int>(board.shadows));
    ++drawCalls_;
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlWorldRenderer::Draw(const GlWorldView& view, glm::ivec2 screen) {
    const glm::vec4& background = view.settings.background;
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(background.r, background.g, background.b, background.a);
    glDepthMask(GL_TRUE);
    const bool boardKept = KeepBoard(view, screen);
    glClear(GL_DEPTH_BUFFER_BIT |
            (view.settings.clearColor && !boardKept ? GL_COLOR_BUFFER_BIT : 0));
    if (boardKept) {
        boardCopy_->Draw(board_->colorTexture());
        ++drawCalls_;
    }
    DrawPasses(view, boardKept);
}

bool GlWorldRenderer::KeepBoard(const GlWorldView& view, glm::ivec2 screen) {
    // Only a view that paints its whole background is complete without what lies under it.
    if (!view.settings.clearColor) {
        return false;
    }
    boardNow_.opaque.clear();
    for (GlWorldView::Mesh item : view.opaque) {
        if (shaders_[item.shader].second.kind == Kind::Plane) {
            item.firstShadow = 0;
            item.shadows = 0;
            boardNow_.opaque.push_back(item);
        }
    }
    if (boardNow_.opaque.empty()) {
        return false;
    }
    boardNow_.settings = view.settings;
    boardNow_.backdrops = view.backdrops;
    if (board_ && board_->width() == screen.x && board_->height() == screen.y &&
        boardNow_.SameAs(boardDrawn_)) {
        return true;
    }
    // Drawn anew into a layer of its own, then used from this frame on. Making the layer binds
    // it, so the framebuffer to come back to is asked first.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (!board_ || board_->width() != screen.x || board_->height() != screen.y) {
        board_.reset();
        std::string error;
        board_ = GlOffscreenFrame::Create(screen.x, screen.y, error);
        if (!board_) {
            if (!boardFailed_) {
                Log::Error("cannot keep the board's layer: " + error);
            }
            boardFailed_ = true;
            boardDrawn_.Clear();
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            return false;
        }
    }
    board_->Bind();
    const glm::vec4& background = view.settings.background;
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginPasses();
    DrawBoard(boardNow_, kNoShadows);
    DrawOpaque(boardNow_, Opaque::Outlines, kNoShadows);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    std::swap(boardNow_, boardDrawn_);
    return true;
}

const GlWorldRenderer::Shader* GlWorldRenderer::DrawOpaque(const GlWorldView& view, Opaque part,
                                                           size_t shadows, const Shader* bound) {
    const GlWorldView::Settings& settings = view.settings;
    const bool insides = part == Opaque::Insides || part == Opaque::InsidesDepth;
    for (const GlWorldView::Mesh& item : view.opaque) {
        const bool plane = shaders_[item.shader].second.kind == Kind::Plane;
        const bool drawn = part == Opaque::Rest || (part == Opaque::Others) != plane;
        if (!drawn) {
            continue;
        }
        const Shader& shader =
            part == Opaque::InsidesDepth ? boardDepth_ : shaders_[item.shader].second;
        if (&shader != bound) {
            bound = &shader;
            Use(shader, settings.projection, settings.up);
        }
        // The outline's pixels lie where the inside left the depth as it was; the inside's own
        // are at the depth it wrote and are passed over before they are shaded.
        glUniform1i(shader.part, insides ? 1 : 2);
        glDepthFunc(plane && !insides ? GL_LESS : GL_LEQUAL);
        DrawMesh(item, shader);
        // The shadows on a board's inside, before anything stands over them.
        if (insides && item.shadows > 0 && shadows != kNoShadows) {
            DrawShadows(view, item, shadows);
            bound = nullptr;
        }
    }
    glDepthFunc(GL_LEQUAL);
    return bound;
}

const GlWorldRenderer::Shader* GlWorldRenderer::DrawBoard(const GlWorldView& view, size_t shadows) {
    // The boards' solid insides first, so the backdrop, at the far end of the depth range, is
    // shaded only where no board covers it; the boards' soft outlines are then blended over it.
    const Shader* bound = DrawOpaque(view, Opaque::Insides, shadows);
    if (!view.backdrops.empty()) {
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        for (const GlWorldView::Sprite& backdrop : view.backdrops) {
            DrawSprite(backdrop, glm::mat4(1.0f), view.settings.up);
        }
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        bound = nullptr;
    }
    return bound;
}

void GlWorldRenderer::BeginPasses() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void GlWorldRenderer::DrawPasses(const GlWorldView& view, bool boardKept) {
    const GlWorldView::Settings& settings = view.settings;
    const size_t balls = Push(stream_, view.balls);
    const size_t glass = Push(stream_, view.glass);
    const size_t shadows = Push(stream_, view.shadows);
    const size_t flakes = Push(stream_, view.flakes);

    BeginPasses();
    if (boardKept) {
        // The board's pixels are the kept layer's: only its inside's depth, for its shadows.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawOpaque(view, Opaque::InsidesDepth, kNoShadows);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        for (const GlWorldView::Mesh& item : view.opaque) {
            if (item.shadows > 0) {
                DrawShadows(view, item, shadows);
            }
        }
        DrawOpaque(view, Opaque::Others, shadows);
    } else {
        DrawOpaque(view, Opaque::Rest, shadows, DrawBoard(view, shadows));
    }
    const Shader* bound = nullptr;

    // Balls are blended at their smoothed edges over what lies behind them: farthest first, the
    // pixels they mostly cover, then the rest of their edges (see kBallFragment).
    if (!view.balls.empty()) {
        glDisable(GL_CULL_FACE);
        const bool marked = std::any_of(view.balls.begin(), view.balls.end(),
                                        [](const Traced& ball) { return ball.material.w > 0.5f; });
        const Instanced& program = marked ? markedBalls_ : balls_;
        Use(program, settings);
        glActiveTexture(GL_TEXTURE0);
        for (bool edges : {false, true}) {
            glUniform1i(program.edges, edges ? 1 : 0);
            glDepthMask(edges ? GL_FALSE : GL_TRUE);
            for (const GlWorldView::Batch& batch : view.ballBatches) {
                glBindTexture(GL_TEXTURE_2D, batch.texture);
                (edges ? ring_ : square_)
                    ->Draw(stream_, balls + batch.first * sizeof(Traced),
                           static_cast<int>(batch.count));
                ++drawCalls_;
            }
        }
        glEnable(GL_CULL_FACE);
        bound = nullptr;
    }

    glDepthMask(GL_FALSE);
    for (const GlWorldView::Mesh& item : view.transparent) {
        const Shader& shader = shaders_[item.shader].second;
        if (&shader != bound) {
            bound = &shader;
            Use(shader, settings.projection, settings.up);
        }
        // The inside first, then the outside over it.
        glCullFace(GL_FRONT);
        DrawMesh(item);
        glCullFace(GL_BACK);
        DrawMesh(item);
    }

    if (!view.glass.empty()) {
        Use(glass_, settings);
        box_->Draw(stream_, glass, static_cast<int>(view.glass.size()));
        ++drawCalls_;
    }

    glDisable(GL_CULL_FACE);
    for (const GlWorldView::Sprite& sprite : view.sprites) {
        DrawSprite(sprite, settings.projection, settings.up);
    }

    // Confetti: hidden behind what stands in front of it.
    if (!view.flakes.empty()) {
        Use(flakes_, settings);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.White());
        flake_->Draw(stream_, flakes, static_cast<int>(view.flakes.size()));
        ++drawCalls_;
    }
    glDepthMask(GL_TRUE);
}

void GlWorldRenderer::DrawModels(std::span<const Model> models, glm::vec2 position, glm::vec2 size,
                                 glm::ivec2 screen, const glm::ivec4* scissor) {
    if (size.x < 1.0f || size.y < 1.0f) {
        return;
    }
    // From the front and a little above, as the game's cameras look at the board: balls in a
    // row along x stay a row, a board plane shows its face.
    const glm::mat4 turn =
        glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, -0.75f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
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
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -high.z - distance}) * turn;
    // The models' bounds, with a margin, fill the rectangle's width or height.
    constexpr float kMargin = 1.12f;
    const float aspect = size.x / size.y;
    const float halfHeight = std::max(extent.y, extent.x / aspect) * 0.5f * kMargin;
    const glm::vec2 centre = glm::vec2(low + high) * 0.5f;
    const glm::mat4 projection = glm::ortho(
        centre.x - halfHeight * aspect, centre.x + halfHeight * aspect, centre.y - halfHeight,
        centre.y + halfHeight, distance - 1.0f, distance + depth + 1.0f);

    const glm::ivec2 corner(static_cast<int>(std::lround(position.x)),
                            screen.y - static_cast<int>(std::lround(position.y + size.y)));
    const glm::ivec2 pixels(static_cast<int>(std::lround(size.x)),
                            static_cast<int>(std::lround(size.y)));

    models_.Clear();
    GlWorldView::Settings& settings = models_.settings;
    settings.view = view;
    settings.projection = projection;
    settings.up = glm::normalize(glm::mat3(view) * glm::vec3(0.0f, 1.0f, 0.0f));
    settings.pixel = 2.0f / (projection[1][1] * static_cast<float>(std::max(pixels.y, 1)));
    settings.orthographic = 1;
    // Previews cast no shadows.
    casters_.clear();
    for (const Model& model : models) {
        Queue(*model.renderer, view * model.placement);
    }
    Finish(models_);

    glViewport(corner.x, corner.y, pixels.x, pixels.y);
    glm::ivec2 clipLow = glm::clamp(corner, glm::ivec2(0), screen);
    glm::ivec2 clipHigh = glm::clamp(corner + pixels, glm::ivec2(0), screen);
    if (scissor) {
        clipLow = glm::max(clipLow, glm::ivec2(*scissor));
        clipHigh = glm::min(clipHigh, glm::ivec2(*scissor) + glm::ivec2(scissor->z, scissor->w));
    }
    if (clipHigh.x > clipLow.x && clipHigh.y > clipLow.y) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clipLow.x, clipLow.y, clipHigh.x - clipLow.x, clipHigh.y - clipLow.y);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawPasses(models_);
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
