#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlMesh.hpp"
#include "engine/platform/gl/GlProgram.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class ParticleSystem;

class Camera;
class GlTextureCache;
class MeshRenderer;
class SpriteRenderer;

// Draws what one camera sees: backdrop sprites over the whole view, then opaque meshes, then
// see-through ones (glass, flask bottoms, anything whose colour is not fully opaque) from the
// farthest to the nearest, each with its inside before its outside, then world sprites by
// sorting order. Meshes are generated and uploaded on first use and kept per Mesh asset.
class GlWorldRenderer {
public:
    static std::unique_ptr<GlWorldRenderer> Create(GlTextureCache& textures, std::string& error);

    // A mesh shown inside the UI, placed relative to the element it belongs to.
    struct Model {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 placement{1.0f};
    };

    // The renderers are active and enabled; the camera's view covers the whole screen.
    // Particles are drawn last, as small quads facing the camera.
    void Draw(const Camera& camera, const std::vector<const MeshRenderer*>& meshes,
              const std::vector<const SpriteRenderer*>& sprites,
              const std::vector<const ParticleSystem*>& particles, glm::ivec2 screen);
    // Draws models seen from above with a parallel projection fitted to a screen rectangle
    // (pixels, top-left origin, y down), so they fill it whatever their size in the world, and
    // only there. Leaves the viewport covering the whole screen again.
    void DrawModels(const std::vector<Model>& models, glm::vec2 position, glm::vec2 size,
                    glm::ivec2 screen);

private:
    struct Shader {
        std::unique_ptr<GlProgram> program;
        bool transparent = false;
        int modelView = -1;
        int projection = -1;
        int normalMatrix = -1;
        int color = -1;
        int glossiness = -1;
        int metallic = -1;
        int reflection = -1;
        int saturation = -1;
        int texture = -1;
        int up = -1;
        int keyLight = -1;
        int casters = -1;
        int casterCount = -1;
    };
    struct Item {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        const Shader* shader;
        glm::mat4 modelView;
        glm::vec4 color;
        float distance;  // from the camera, along its view
        size_t order;    // keeps equal distances in scene order
    };

    explicit GlWorldRenderer(GlTextureCache& textures);
    const Shader& ShaderFor(std::string_view name) const;
    const GlMesh& MeshFor(const Mesh& mesh);
    void Use(const Shader& shader, const glm::mat4& projection) const;
    // Sorts a mesh into the opaque or the see-through pass.
    void Queue(const MeshRenderer& renderer, const glm::mat4& modelView);
    // Both passes, then the queues are emptied.
    void DrawQueued(const glm::mat4& projection);
    void DrawItem(const Item& item) const;
    void DrawSprite(const SpriteRenderer& sprite, const glm::mat4& modelView,
                    const glm::mat4& projection) const;

    GlTextureCache& textures_;
    std::vector<std::pair<std::string, Shader>> shaders_;
    std::unordered_map<int, std::unique_ptr<GlMesh>> meshes_;
    std::unique_ptr<GlMesh> quad_;
    glm::mat3 viewRotation_{1.0f};
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<std::pair<int, size_t>> sprites_;  // sorting order, index
    std::vector<glm::vec4> casters_;  // view-space centre and radius of what casts a shadow
};

}  // namespace engine
