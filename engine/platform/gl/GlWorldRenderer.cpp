#include "engine/platform/gl/GlWorldRenderer.hpp"

#include "engine/fx/ParticleSystem.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/gl/GlShaders.hpp"
#include "engine/platform/gl/GlTextureCache.hpp"
#include "engine/platform/gl/MeshGeometry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {

// Towards the key light, in view space: above, to the left and in front of the viewer.
const glm::vec3 kKeyLight = glm::normalize(glm::vec3(-0.45f, 0.7f, 0.55f));
// The most shadow casters a board shades itself with (the shader's array size).
constexpr size_t kMaxCasters = 64;
// The shader drawn when a material names one the renderer does not know.
constexpr std::string_view kFallbackShader = "ball";

struct ShaderSource {
    const char* name;
    const char* fragment;
    bool transparent;
};

constexpr ShaderSource kShaders[] = {
    {"ball", GlShaders::kBallFragment, false},
    {"glass", GlShaders::kGlassFragment, true},
    {"flaskBottom", GlShaders::kFlaskBottomFragment, true},
    {"plane", GlShaders::kPlaneFragment, false},
    {"unlit", GlShaders::kUnlitFragment, false},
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

}  // namespace

std::unique_ptr<GlWorldRenderer> GlWorldRenderer::Create(GlTextureCache& textures,
                                                         std::string& error) {
    std::unique_ptr<GlWorldRenderer> renderer(new GlWorldRenderer(textures));
    for (const ShaderSource& source : kShaders) {
        Shader shader;
        shader.program =
            GlProgram::Create(source.name, GlShaders::kWorldVertex,
                              GlShaders::kWorldFragmentPrelude, source.fragment, error);
        if (!shader.program) {
            return nullptr;
        }
        const GlProgram& p = *shader.program;
        shader.transparent = source.transparent;
        shader.modelView = p.Uniform("uModelView");
        shader.projection = p.Uniform("uProjection");
        shader.normalMatrix = p.Uniform("uNormalMatrix");
        shader.color = p.Uniform("uColor");
        shader.glossiness = p.Uniform("uGlossiness");
        shader.metallic = p.Uniform("uMetallic");
        shader.reflection = p.Uniform("uReflection");
        shader.saturation = p.Uniform("uSaturation");
        shader.texture = p.Uniform("uTexture");
        shader.up = p.Uniform("uUp");
        shader.keyLight = p.Uniform("uKeyLight");
        shader.casters = p.Uniform("uCasters");
        shader.casterCount = p.Uniform("uCasterCount");
        renderer->shaders_.emplace_back(source.name, std::move(shader));
    }
    return renderer;
}

GlWorldRenderer::GlWorldRenderer(GlTextureCache& textures)
    : textures_(textures), quad_(std::make_unique<GlMesh>(MeshGeometry::Quad(1.0f, 1.0f))) {}

const GlWorldRenderer::Shader& GlWorldRenderer::ShaderFor(std::string_view name) const {
    for (const auto& [shaderName, shader] : shaders_) {
        if (shaderName == name) {
            return shader;
        }
    }
    return name == kFallbackShader ? shaders_.front().second : ShaderFor(kFallbackShader);
}

const GlMesh& GlWorldRenderer::MeshFor(const Mesh& mesh) {
    auto found = meshes_.find(mesh.GetInstanceID());
    if (found == meshes_.end()) {
        found =
            meshes_
                .emplace(mesh.GetInstanceID(), std::make_unique<GlMesh>(MeshGeometry::Build(mesh)))
                .first;
    }
    return *found->second;
}

void GlWorldRenderer::Use(const Shader& shader, const glm::mat4& projection) const {
    glUseProgram(shader.program->id());
    glUniformMatrix4fv(shader.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glm::vec3 up = glm::normalize(viewRotation_ * glm::vec3(0.0f, 1.0f, 0.0f));
    glUniform3fv(shader.up, 1, glm::value_ptr(up));
    glUniform3fv(shader.keyLight, 1, glm::value_ptr(kKeyLight));
    glUniform1i(shader.texture, 0);
    if (shader.casters >= 0 && !casters_.empty()) {
        glUniform4fv(shader.casters, static_cast<GLsizei>(casters_.size()),
                     glm::value_ptr(casters_.front()));
    }
    glUniform1i(shader.casterCount, static_cast<GLint>(casters_.size()));
}

void GlWorldRenderer::DrawItem(const Item& item) const {
    const Shader& shader = *item.shader;
    const MeshRenderer& renderer = *item.renderer;
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.modelView));
    glUniformMatrix4fv(shader.modelView, 1, GL_FALSE, glm::value_ptr(item.modelView));
    glUniformMatrix3fv(shader.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(shader.color, 1, glm::value_ptr(item.color));
    glUniform1f(shader.glossiness, FloatOf(renderer, "_Glossiness", 0.5f));
    glUniform1f(shader.metallic, FloatOf(renderer, "_Metallic", 0.0f));
    glUniform1f(shader.reflection, FloatOf(renderer, "_Reflection", 1.0f));
    glUniform1f(shader.saturation, FloatOf(renderer, "_Saturation", 1.0f));
    glActiveTexture(GL_TEXTURE0);
    const Material* material = renderer.sharedMaterial;
    glBindTexture(GL_TEXTURE_2D, textures_.Of(material ? material->mainTexture : nullptr));
    item.mesh->Draw();
}

void GlWorldRenderer::DrawSprite(const SpriteRenderer& sprite, const glm::mat4& modelView,
                                 const glm::mat4& projection) const {
    const Shader& shader = ShaderFor("unlit");
    Use(shader, projection);
    glUniformMatrix4fv(shader.modelView, 1, GL_FALSE, glm::value_ptr(modelView));
    glUniform4fv(shader.color, 1, glm::value_ptr(sprite.color));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Of(sprite.sprite));
    quad_->Draw();
}

void GlWorldRenderer::Queue(const MeshRenderer& renderer, const glm::mat4& modelView) {
    const Material* material = renderer.sharedMaterial;
    const Shader& shader =
        ShaderFor(material ? std::string_view(material->shader) : kFallbackShader);
    glm::vec4 color = ColorOf(renderer);
    size_t order = opaque_.size() + transparent_.size();
    Item item{&renderer, &MeshFor(*renderer.mesh), &shader, modelView,
              color,     -modelView[3].z,          order};
    (shader.transparent || color.a < 1.0f ? transparent_ : opaque_).push_back(item);
}

void GlWorldRenderer::DrawQueued(const glm::mat4& projection) {
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    const Shader* bound = nullptr;
    for (const Item& item : opaque_) {
        if (item.shader != bound) {
            bound = item.shader;
            Use(*bound, projection);
        }
        DrawItem(item);
    }
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) {
        if (item.shader != bound) {
            bound = item.shader;
            Use(*bound, projection);
        }
        glCullFace(GL_FRONT);
        DrawItem(item);
        glCullFace(GL_BACK);
        DrawItem(item);
    }
    opaque_.clear();
    transparent_.clear();
}

void GlWorldRenderer::DrawModels(const std::vector<Model>& models, glm::vec2 position,
                                 glm::vec2 size, glm::ivec2 screen) {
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
    glViewport(corner.x, corner.y, pixels.x, pixels.y);
    const glm::ivec2 clipLow = glm::clamp(corner, glm::ivec2(0), screen);
    const glm::ivec2 clipHigh = glm::clamp(corner + pixels, glm::ivec2(0), screen);
    glEnable(GL_SCISSOR_TEST);
    glScissor(clipLow.x, clipLow.y, clipHigh.x - clipLow.x, clipHigh.y - clipLow.y);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    viewRotation_ = glm::mat3(view);
    casters_.clear();
    for (const Model& model : models) {
        Queue(*model.renderer, view * model.placement);
    }
    DrawQueued(projection);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, screen.x, screen.y);
}

void GlWorldRenderer::Draw(const Camera& camera, const std::vector<const MeshRenderer*>& meshes,
                           const std::vector<const SpriteRenderer*>& sprites,
                           const std::vector<const ParticleSystem*>& particles, glm::ivec2 screen) {
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 projection = camera.projectionMatrix();
    viewRotation_ = glm::mat3(view);

    glViewport(0, 0, screen.x, screen.y);
    glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                 camera.backgroundColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (camera.clearColor ? GL_COLOR_BUFFER_BIT : 0));

    // Backdrops: cover the view, keeping the sprite's proportions, behind everything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
        glm::mat4 fill = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * cover, 1.0f));
        DrawSprite(*sprite, fill, glm::mat4(1.0f));
    }

    casters_.clear();
    for (const MeshRenderer* renderer : meshes) {
        if (!renderer->mesh) {
            continue;
        }
        const Mesh::Shape shape = renderer->mesh->shape;
        if ((shape == Mesh::Shape::Sphere || shape == Mesh::Shape::TubeBottom) &&
            casters_.size() < kMaxCasters) {
            glm::vec3 scale = glm::abs(renderer->transform()->lossyScale());
            glm::vec4 centre = view * glm::vec4(renderer->transform()->position(), 1.0f);
            casters_.emplace_back(glm::vec3(centre),
                                  renderer->mesh->radius * std::max({scale.x, scale.y, scale.z}));
        }
        Queue(*renderer, view * renderer->transform()->localToWorldMatrix());
    }
    DrawQueued(projection);

    glDisable(GL_CULL_FACE);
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
        glm::mat4 modelView = view * sprite.transform()->localToWorldMatrix() *
                              glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f));
        DrawSprite(sprite, modelView, projection);
    }

    // Confetti: flakes facing the camera, hidden behind what stands in front of them.
    if (!particles.empty()) {
        const Shader& shader = ShaderFor("unlit");
        Use(shader, projection);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Of(static_cast<const Sprite*>(nullptr)));
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        for (const ParticleSystem* burst : particles) {
            for (const Particle& flake : burst->particles()) {
                glm::vec3 centre(view * glm::vec4(flake.position, 1.0f));
                glm::mat4 modelView =
                    glm::translate(glm::mat4(1.0f), centre) *
                    glm::rotate(glm::mat4(1.0f), flake.rotation, glm::vec3(0.0f, 0.0f, 1.0f)) *
                    glm::scale(glm::mat4(1.0f), glm::vec3(flake.size, 1.0f));
                glUniformMatrix4fv(shader.modelView, 1, GL_FALSE, glm::value_ptr(modelView));
                glUniform4fv(shader.color, 1, glm::value_ptr(flake.color));
                quad_->Draw();
            }
        }
    }
    glDepthMask(GL_TRUE);
}

}  // namespace engine
