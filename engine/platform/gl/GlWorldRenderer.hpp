#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlInstanceStream.hpp"
#include "engine/platform/gl/GlInstancedShape.hpp"
#include "engine/platform/gl/GlLayerCopy.hpp"
#include "engine/platform/gl/GlMesh.hpp"
#include "engine/platform/gl/GlOffscreenFrame.hpp"
#include "engine/platform/gl/GlProgram.hpp"
#include "engine/platform/gl/GlWorldView.hpp"
#include "engine/platform/gl/ShadowGroups.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class ParticleSystem;

class Camera;
class GlTextureCache;
class MeshRenderer;
class SpriteRenderer;

// Draws what one camera sees, in two steps: Record turns the scene into a GlWorldView (plain
// values, compared with last frame's by the caller), Draw draws a view. A view is drawn as its
// boards' solid insides, the backdrop sprites behind them and the boards' soft outlines; the soft
// shadows of what stands on each board, multiplied into it; the other opaque meshes; every ball
// in one draw (and its smoothed edges in another); see-through meshes from the farthest to the
// nearest; every glass part and flask bottom in one draw, from the farthest to the nearest and
// each with its far side before its near side; world sprites by sorting order; confetti.
//
// The boards and backdrops of a view that paints its whole background are kept in a layer of
// their own while they and the camera stay put: while the flasks move over a still board, its
// pixels are copied and only its inside's depth is drawn again, for the shadows.
//
// Balls, glass and flask bottoms (spheres, tubes and tube bottoms with the ball, unlit, glass or
// flaskBottom shader) are traced per pixel; other meshes are generated and uploaded on first use
// and kept per Mesh asset.
class GlWorldRenderer {
public:
    static std::unique_ptr<GlWorldRenderer> Create(GlTextureCache& textures, std::string& error);
    ~GlWorldRenderer();

    // A mesh shown inside the UI, placed relative to the element it belongs to.
    struct Model {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 placement{1.0f};
    };

    // The renderers are active and enabled; the camera's view covers the whole screen.
    void Record(const Camera& camera, const std::vector<const MeshRenderer*>& meshes,
                const std::vector<const SpriteRenderer*>& sprites,
                const std::vector<const ParticleSystem*>& particles, glm::ivec2 screen,
                GlWorldView& view);
    // Clears the view's depth (and colour when its camera asks) and draws it over the whole
    // screen.
    void Draw(const GlWorldView& view, glm::ivec2 screen);
    // Draws models seen from above with a parallel projection fitted to a screen rectangle
    // (pixels, top-left origin, y down), so they fill it whatever their size in the world, and
    // only there, and only inside `scissor` (GL's x, y, width, height) when there is one. Leaves
    // the viewport covering the whole screen again, and the scissor test as it found it.
    void DrawModels(std::span<const Model> models, glm::vec2 position, glm::vec2 size,
                    glm::ivec2 screen, const glm::ivec4* scissor = nullptr);

    // Starts a frame: instances are streamed anew.
    void BeginFrame();
    // Draw calls made since the last call.
    int TakeDrawCalls() { return std::exchange(drawCalls_, 0); }

private:
    enum class Kind { Ball, Glass, FlaskBottom, Plane, Unlit };
    struct Shader {
        std::unique_ptr<GlProgram> program;
        Kind kind = Kind::Ball;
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
        int part = -1;
    };
    // The uniforms every instanced program has.
    struct Instanced {
        std::unique_ptr<GlProgram> program;
        int projection = -1;
        int texture = -1;
        int up = -1;
        int keyLight = -1;
        int orthographic = -1;
        int pixel = -1;
        // Shadows only.
        int boardToView = -1;
        // Balls only.
        int edges = -1;
    };
    // A see-through mesh or traced shape and where it is, for sorting back to front.
    template <class T>
    struct Sorted {
        T item;
        float distance;  // from the camera, along its view
        size_t order;    // keeps equal distances in scene order
        uint32_t texture;
    };

    explicit GlWorldRenderer(GlTextureCache& textures);
    bool Build(std::string& error);
    uint32_t ShaderFor(std::string_view name) const;
    uint32_t MeshFor(const Mesh& mesh);
    // Sorts one renderer into the lists it is drawn from.
    void Queue(const MeshRenderer& renderer, const glm::mat4& modelView);
    // Moves what Queue gathered into the view, in drawing order, with the shadows of the
    // casters gathered on every board.
    void Finish(GlWorldView& view);
    void Use(const Shader& shader, const glm::mat4& projection, glm::vec3 up) const;
    void Use(const Instanced& program, const GlWorldView::Settings& settings) const;
    void DrawMesh(const GlWorldView::Mesh& item);
    void DrawMesh(const GlWorldView::Mesh& item, const Shader& shader);
    // The shadows on `board`, whose casters start at `offset` in the stream.
    void DrawShadows(const GlWorldView& view, const GlWorldView::Mesh& board, size_t offset);
    void DrawSprite(const GlWorldView::Sprite& sprite, const glm::mat4& projection, glm::vec3 up);
    // The state every view's passes start from.
    void BeginPasses();
    // Everything but the clear, with the viewport already set; `boardKept`: the boards and
    // backdrops are already there, copied from their layer.
    void DrawPasses(const GlWorldView& view, bool boardKept = false);
    // Which opaque items a pass draws: the boards' solid insides (shaded, or only their depth),
    // the boards' soft outlines, every other opaque item, or the outlines and the others.
    enum class Opaque { Insides, InsidesDepth, Outlines, Others, Rest };
    static constexpr size_t kNoShadows = static_cast<size_t>(-1);
    // Returns the program left bound; draws the shadows on each board's inside after it unless
    // `shadows` (their place in the stream) is kNoShadows.
    const Shader* DrawOpaque(const GlWorldView& view, Opaque part, size_t shadows,
                             const Shader* bound = nullptr);
    // The boards' insides (with their shadows, see DrawOpaque) and the backdrops behind them.
    const Shader* DrawBoard(const GlWorldView& view, size_t shadows);
    // While a view's boards, backdrops and camera stay as they were drawn into the board's
    // layer, true: the layer is copied instead of drawing them. Draws the layer anew when they
    // changed; false for a view that does not paint its whole background, or has no board.
    bool KeepBoard(const GlWorldView& view, glm::ivec2 screen);

    GlTextureCache& textures_;
    std::vector<std::pair<std::string, Shader>> shaders_;
    Instanced balls_;        // no ball carries a mark
    Instanced markedBalls_;  // some do
    Instanced glass_;
    Instanced shadows_;
    Instanced flakes_;
    std::unique_ptr<GlInstancedShape> square_;  // a ball's middle
    std::unique_ptr<GlInstancedShape> ring_;
    std::unique_ptr<GlInstancedShape> box_;
    std::unique_ptr<GlInstancedShape> shadowDisc_;
    std::unique_ptr<GlInstancedShape> flake_;
    GlInstanceStream stream_;
    std::unordered_map<int, uint32_t> meshIndex_;  // by Mesh instance id
    std::vector<std::unique_ptr<GlMesh>> meshes_;
    std::unique_ptr<GlMesh> quad_;
    int drawCalls_ = 0;

    // Gathered by Queue, kept between frames so that a steady scene allocates nothing.
    std::vector<GlWorldView::Mesh> opaque_;
    std::vector<Sorted<GlWorldView::Mesh>> transparent_;
    std::vector<Sorted<GlWorldView::Traced>> ballsSorted_;
    std::vector<Sorted<GlWorldView::Traced>> glassSorted_;
    std::vector<glm::vec4> casters_;  // view-space centre and radius
    ShadowGroups shadowGroups_;
    std::vector<std::pair<int, size_t>> sprites_;  // sorting order, index
    size_t queued_ = 0;
    GlWorldView models_;  // DrawModels' view

    // The board's layer: what of the game camera's view stays still while the flasks move.
    std::unique_ptr<GlOffscreenFrame> board_;
    GlWorldView boardDrawn_;  // its settings, boards (without shadows) and backdrops
    GlWorldView boardNow_;
    bool boardFailed_ = false;
    Shader boardDepth_;
    std::unique_ptr<GlLayerCopy> boardCopy_;
};

}  // namespace engine
