#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlInstanceStream.hpp"
#include "engine/platform/gl/GlKeptLayer.hpp"
#include "engine/platform/gl/GlMesh.hpp"
#include "engine/platform/gl/GlMeshShaders.hpp"
#include "engine/platform/gl/GlProgram.hpp"
#include "engine/platform/gl/GlWorldShapes.hpp"
#include "engine/platform/gl/GlWorldView.hpp"

namespace engine {

class GlMeshCache;
class GlTextureCache;

// Draws a recorded view (GlWorldRecorder makes them) in the order it holds: its boards' solid
// insides, the backdrop sprites behind them and the boards' soft outlines; the soft shadows of
// what stands on each board, multiplied into it; the other opaque meshes; every ball in one draw
// (and its smoothed edges in another); see-through meshes from the farthest to the nearest; every
// glass part and flask bottom in one draw, from the farthest to the nearest and each with its far
// side before its near side; world sprites by sorting order; confetti. Traced shapes, shadows and
// confetti are instances streamed anew each frame.
//
// The boards and backdrops of a view that paints its whole background are kept in a layer of
// their own while they and the camera stay put: while the flasks move over a still board, its
// pixels are copied and only its inside's depth is drawn again, for the shadows.
class GlWorldRenderer {
public:
    static std::unique_ptr<GlWorldRenderer> Create(GlTextureCache& textures,
                                                   const GlMeshCache& meshes,
                                                   GlStartedPrograms& programs, std::string& error);
    ~GlWorldRenderer();

    // Clears the view's depth (and colour when its camera asks) and draws it over the whole
    // screen.
    void Draw(const GlWorldView& view, glm::ivec2 screen);
    // Draws the view into the viewport (and scissor) set, over what is there, clearing nothing.
    void DrawWithoutClearing(const GlWorldView& view) { DrawPasses(view, false); }

    // Starts a frame: instances are streamed anew.
    void BeginFrame();
    // Draw calls made since the last call.
    int TakeDrawCalls() { return std::exchange(drawCalls_, 0); }

private:
    using Kind = GlMeshShaders::Kind;
    struct Shader {
        std::unique_ptr<GlProgram> program;
        Kind kind = Kind::Ball;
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

    GlWorldRenderer(GlTextureCache& textures, const GlMeshCache& meshes);
    bool Build(GlStartedPrograms& programs, std::string& error);
    void Use(const Shader& shader, const glm::mat4& projection, glm::vec3 up) const;
    void Use(const Instanced& program, const GlWorldView::Settings& settings) const;
    void DrawMesh(const GlWorldView::Mesh& item);
    void DrawMesh(const GlWorldView::Mesh& item, const Shader& shader);
    // The shadows on `board`, whose casters start at `offset` in the stream.
    void DrawShadows(const GlWorldView& view, const GlWorldView::Mesh& board, size_t offset);
    void DrawSprite(const GlWorldView::Sprite& sprite, const glm::mat4& projection, glm::vec3 up);
    // The state every view's passes start from.
    void BeginPasses();
    // Everything but the clear, with the viewport already set; `boardCopied`: the boards and
    // backdrops are already there, copied from their layer.
    void DrawPasses(const GlWorldView& view, bool boardCopied);
    // Which opaque items a pass draws: the boards' solid insides (shaded, or only their depth),
    // the boards' soft outlines, every opaque item that is not a board, or the boards' outlines
    // and every item that is not a board.
    enum class Opaque { Insides, InsidesDepth, Outlines, NonBoards, OutlinesAndNonBoards };
    static constexpr size_t kNoShadows = static_cast<size_t>(-1);
    // Returns the program left bound; draws the shadows on each board's inside after it unless
    // `shadows` (their place in the stream) is kNoShadows.
    const Shader* DrawOpaque(const GlWorldView& view, Opaque part, size_t shadows,
                             const Shader* bound = nullptr);
    // The boards' insides (with their shadows, see DrawOpaque) and the backdrops behind them.
    const Shader* DrawBoard(const GlWorldView& view, size_t shadows);
    // Brings the board's layer up to the view's boards, backdrops and camera, drawing it anew
    // when they changed since it was drawn; true when it holds them, so that it can be copied
    // instead of drawing them. False for a view that does not paint its whole background, or
    // has no board.
    bool UpdateBoardLayer(const GlWorldView& view, glm::ivec2 screen);
    bool IsBoard(const GlWorldView::Mesh& item) const {
        return shaders_[item.shader].kind == Kind::Plane;
    }

    GlTextureCache& textures_;
    const GlMeshCache& meshes_;
    std::vector<Shader> shaders_;  // in GlMeshShaders::kAll's order
    Instanced balls_;              // no ball carries a mark
    Instanced markedBalls_;        // some do
    Instanced glass_;
    Instanced shadows_;
    Instanced confetti_;
    std::unique_ptr<GlWorldShapes> shapes_;
    GlInstanceStream stream_;
    std::unique_ptr<GlMesh> quad_;  // a sprite
    int drawCalls_ = 0;

    // The board's layer: what of the game camera's view stays still while the flasks move.
    std::unique_ptr<GlKeptLayer> boardLayer_;
    GlWorldView boardDrawn_;  // its settings, boards (without shadows) and backdrops
    GlWorldView boardNow_;
    Shader boardDepth_;
};

}  // namespace engine
