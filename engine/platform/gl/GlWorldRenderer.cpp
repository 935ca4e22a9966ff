/*
 * Draws a GlWorldView in a fixed series of passes: boards and backdrops, other opaque meshes,
 * balls, see-through meshes, glass, sprites and confetti. Build must succeed before anything is
 * drawn, and BeginFrame starts the stream that the instanced passes read from. Draw first tries to
 * reuse a kept layer with the boards' and backdrops' pixels, redrawing it when they differ from
 * the last ones drawn there, and otherwise draws them directly. The passes share GL state:
 * BeginPasses sets the common ground, a pass that departs from it restores what later passes rely
 * on, and a remembered shader pointer, reset to null whenever another program was bound, saves
 * repeated setup.
 */
#include "engine/platform/gl/GlWorldRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gl/GlMeshCache.hpp"
#include "engine/platform/gl/GlShaders.hpp"
#include "engine/platform/gl/GlTextureCache.hpp"
#include "engine/platform/gl/MeshGeometry.hpp"

namespace engine {

namespace {

using Traced = GlWorldView::Traced;

// Returns the byte offset at which the items start in the stream. An empty list pushes nothing and
// gives 0, which is never drawn from, because the passes check for emptiness or a shadow count
// first.
template <class T>
size_t Push(GlInstanceStream& stream, const std::vector<T>& items) {
    return items.empty() ? 0 : stream.Push(items.data(), items.size() * sizeof(T));
}

}  // namespace

// Returns null when a program or the board's layer cannot be had; a half-built renderer is
// destroyed here and never reaches the caller.
std::unique_ptr<GlWorldRenderer> GlWorldRenderer::Create(GlTextureCache& textures,
                                                         const GlMeshCache& meshes,
                                                         GlStartedPrograms& programs,
                                                         std::string& error) {
    std::unique_ptr<GlWorldRenderer> renderer(new GlWorldRenderer(textures, meshes));
    return renderer->Build(programs, error) ? std::move(renderer) : nullptr;
}

// The quad measures one unit by one, so a sprite's matrix alone gives its size.
GlWorldRenderer::GlWorldRenderer(GlTextureCache& textures, const GlMeshCache& meshes)
    : textures_(textures),
      meshes_(meshes),
      quad_(std::make_unique<GlMesh>(MeshGeometry::Quad(1.0f, 1.0f))) {}

GlWorldRenderer::~GlWorldRenderer() = default;

// Takes the programs in turn and stops at the first failure, leaving the later members unset.
bool GlWorldRenderer::Build(GlStartedPrograms& programs, std::string& error) {
    auto mesh = [&](Shader& into, const GlShaders::Program& source, Kind kind) {
        into.program = programs.Take(source, error);
        if (!into.program) {
            return false;
        }
        const GlProgram& p = *into.program;
        into.kind = kind;
        // One list of names serves all mesh programs. GL reports location -1 for a uniform that a
        // program does not use and ignores values set there, so the drawing code need not know
        // which program has which.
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
    // shaders_ must keep the order of kAll, because the recorder stores an index into kAll in each
    // mesh and DrawMesh uses the same index here.
    for (const GlMeshShaders::Entry& entry : GlMeshShaders::kAll) {
        Shader shader;
        if (!mesh(shader, entry.program, entry.kind)) {
            return false;
        }
        shaders_.push_back(std::move(shader));
    }
    // Kept outside shaders_ so that the indices above stay aligned; it is used only to lay down
    // the boards' depth.
    if (!mesh(boardDepth_, GlShaders::kBoardDepthProgram, Kind::Plane)) {
        return false;
    }
    boardLayer_ = GlKeptLayer::Create("board's layer", programs, error);
    if (!boardLayer_) {
        return false;
    }
    auto instanced = [&](Instanced& into, const GlShaders::Program& source) {
        into.program = programs.Take(source, error);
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
        !instanced(confetti_, GlShaders::kConfettiProgram)) {
        return false;
    }
    shapes_ = std::make_unique<GlWorldShapes>();
    return true;
}

// Has to come before the frame's draws, since DrawPasses pushes its instances into this stream.
void GlWorldRenderer::BeginFrame() {
    stream_.Begin();
}

// Sets what is the same for all meshes of a view; DrawMesh adds what differs from one to the next.
// That is why a run of meshes with one shader needs this only once.
void GlWorldRenderer::Use(const Shader& shader, const glm::mat4& projection, glm::vec3 up) const {
    glUseProgram(shader.program->id());
    glUniformMatrix4fv(shader.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform3fv(shader.up, 1, glm::value_ptr(up));
    glUniform3fv(shader.keyLight, 1, glm::value_ptr(GlWorldView::kKeyLight));
    glUniform1i(shader.texture, 0);
}

// The edges switch and the board's matrix are left to the passes that use them.
void GlWorldRenderer::Use(const Instanced& program, const GlWorldView::Settings& settings) const {
    glUseProgram(program.program->id());
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(settings.projection));
    glUniform3fv(program.up, 1, glm::value_ptr(settings.up));
    glUniform3fv(program.keyLight, 1, glm::value_ptr(GlWorldView::kKeyLight));
    glUniform1i(program.texture, 0);
    glUniform1i(program.orthographic, settings.orthographic ? 1 : 0);
    glUniform1f(program.pixel, settings.pixel);
}

void GlWorldRenderer::DrawMesh(const GlWorldView::Mesh& item) {
    DrawMesh(item, shaders_[item.shader]);
}

// Expects the shader to be in use already, since glUniform calls act on the current program.
// Passing the shader separately lets a board be drawn with the depth program instead of its own.
void GlWorldRenderer::DrawMesh(const GlWorldView::Mesh& item, const Shader& shader) {
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling: where x
    // is stretched by 2, a normal's x is multiplied by 0.5.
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
    meshes_[item.mesh].Draw();
    ++drawCalls_;
}

// Binds the unlit program itself, so a caller that remembers a bound shader must forget it
// afterwards. The projection is a parameter because backdrops are already placed in clip space and
// pass the identity.
void GlWorldRenderer::DrawSprite(const GlWorldView::Sprite& sprite, const glm::mat4& projection,
                                 glm::vec3 up) {
    const Shader& shader = shaders_[GlMeshShaders::IndexOf("unlit")];
    Use(shader, projection, up);
    glUniformMatrix4fv(shader.modelView, 1, GL_FALSE, glm::value_ptr(sprite.modelView));
    glUniform4fv(shader.color, 1, glm::value_ptr(sprite.color));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    quad_->Draw();
    ++drawCalls_;
}

// The board's inside must be in the depth buffer already, since the shadows are tested against it.
// The offset is where the view's whole shadow list starts in the stream; the board's own range is
// added to it. The depth, blend and culling state is put back at the end, but the shadow program
// stays bound.
void GlWorldRenderer::DrawShadows(const GlWorldView& view, const GlWorldView::Mesh& board,
                                  size_t offset) {
    Use(shadows_, view.settings);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Laid just behind the board and kept only where it is not nearer than the board, so they
    // darken the board's pixels and nothing around it; multiplied into what is there.
    glDepthFunc(GL_GEQUAL);
    // The positive offset moves the shadows slightly farther away than the board, so they pass the
    // test on it. Beside the board the depth is still the cleared 1, which they do not reach, so
    // nothing is darkened there.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    // The result is the target's colour times the shadow's, so 0.8 under a shadow of 0.5 becomes
    // 0.4; the target's alpha is kept.
    glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
    glUniformMatrix4fv(shadows_.boardToView, 1, GL_FALSE, glm::value_ptr(board.modelView));
    shapes_->shadow().Draw(stream_, offset + board.firstShadow * sizeof(GlWorldView::Shadow),
                           static_cast<int>(board.shadows));
    ++drawCalls_;
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// The layer is updated before the clear because that may draw into it and changes GL state on the
// way.
void GlWorldRenderer::Draw(const GlWorldView& view, glm::ivec2 screen) {
    const glm::vec4& background = view.settings.background;
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(background.r, background.g, background.b, background.a);
    // glClear obeys the depth mask, so depth writing must be on or the old depth would survive.
    glDepthMask(GL_TRUE);
    const bool boardCopied = UpdateBoardLayer(view, screen);
    // A copied layer brings its own background, so clearing the colour as well is needless; a view
    // that does not clear its colour keeps what was drawn before it.
    glClear(GL_DEPTH_BUFFER_BIT |
            (view.settings.clearColor && !boardCopied ? GL_COLOR_BUFFER_BIT : 0));
    if (boardCopied) {
        boardLayer_->Copy();
        ++drawCalls_;
    }
    DrawPasses(view, boardCopied);
}

// Returns true when the layer holds this view's boards and backdrops, ready to copy, and false
// when DrawPasses has to draw them itself.
bool GlWorldRenderer::UpdateBoardLayer(const GlWorldView& view, glm::ivec2 screen) {
    // Only a view that paints its whole background is complete without what lies under it.
    if (!view.settings.clearColor) {
        return false;
    }
    boardNow_.opaque.clear();
    // Items are copied with their shadow range zeroed, so that balls moving over a board do not
    // count as a change; the shadows are drawn afresh over the copy each frame.
    for (GlWorldView::Mesh item : view.opaque) {
        if (IsBoard(item)) {
            item.firstShadow = 0;
            item.shadows = 0;
            boardNow_.opaque.push_back(item);
        }
    }
    if (boardNow_.opaque.empty()) {
        return false;
    }
    // Settings are part of the comparison, so a moved camera or a new background colour redraws
    // the layer.
    boardNow_.settings = view.settings;
    boardNow_.backdrops = view.backdrops;
    if (boardLayer_->Holds(screen) && boardNow_.SameAs(boardDrawn_)) {
        return true;
    }
    // Drawn anew into the layer, then copied from this frame on.
    if (!boardLayer_->Begin(screen)) {
        return false;
    }
    const glm::vec4& background = view.settings.background;
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // DrawPasses has not run yet for this view, so the state it would set up is needed here too.
    BeginPasses();
    DrawBoard(boardNow_, kNoShadows);
    DrawOpaque(boardNow_, Opaque::Outlines, kNoShadows);
    boardLayer_->End();
    // Swapped only once the layer is drawn, so boardDrawn_ describes what the layer contains; the
    // other record is refilled on the next call.
    std::swap(boardNow_, boardDrawn_);
    return true;
}

// Draws the chosen part of the opaque list in its order and returns the shader left bound, or null
// if shadows replaced it, so that the next pass can carry on without setting it up again.
const GlWorldRenderer::Shader* GlWorldRenderer::DrawOpaque(const GlWorldView& view, Opaque part,
                                                           size_t shadows, const Shader* bound) {
    const GlWorldView::Settings& settings = view.settings;
    const bool insides = part == Opaque::Insides || part == Opaque::InsidesDepth;
    for (const GlWorldView::Mesh& item : view.opaque) {
        const bool plane = IsBoard(item);
        // For NonBoards the left side is true, so only items that are not boards pass. For
        // Insides, InsidesDepth and Outlines it is false, so only boards pass.
        // OutlinesAndNonBoards takes both in one walk.
        const bool drawn =
            part == Opaque::OutlinesAndNonBoards || (part == Opaque::NonBoards) != plane;
        if (!drawn) {
            continue;
        }
        const Shader& shader = part == Opaque::InsidesDepth ? boardDepth_ : shaders_[item.shader];
        // Comparing addresses is enough, because shaders_ does not grow after Build.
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
            // DrawShadows bound its own program, so the next item has to set up its shader even if
            // it is the same one.
            bound = nullptr;
        }
    }
    // The last item may have been a board's outline, drawn with GL_LESS; the passes that follow
    // count on GL_LEQUAL.
    glDepthFunc(GL_LEQUAL);
    return bound;
}

const GlWorldRenderer::Shader* GlWorldRenderer::DrawBoard(const GlWorldView& view, size_t shadows) {
    // The boards' solid insides first, so the backdrop, at the far end of the depth range, is
    // shaded only where no board covers it; the boards' soft outlines are then blended over it.
    const Shader* bound = DrawOpaque(view, Opaque::Insides, shadows);
    if (!view.backdrops.empty()) {
        // A backdrop's depth is 1, equal to the cleared depth, so it passes GL_LEQUAL where
        // nothing was drawn and fails where a board wrote something nearer. It writes no depth
        // itself.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        for (const GlWorldView::Sprite& backdrop : view.backdrops) {
            DrawSprite(backdrop, glm::mat4(1.0f), view.settings.up);
        }
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        // DrawSprite changed the program, so the shader left over from the insides no longer
        // counts as bound.
        bound = nullptr;
    }
    return bound;
}

// The state the passes start from: ordinary alpha blending, nearer or equal depth wins, depth is
// written and back faces are skipped. It is set in full, so nothing depends on what was drawn
// before.
void GlWorldRenderer::BeginPasses() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void GlWorldRenderer::DrawPasses(const GlWorldView& view, bool boardCopied) {
    const GlWorldView::Settings& settings = view.settings;
    // The offsets are used further down, so the data has to be in the stream before the first
    // instanced draw, which may already be a board's shadows.
    const size_t balls = Push(stream_, view.balls);
    const size_t glass = Push(stream_, view.glass);
    const size_t shadows = Push(stream_, view.shadows);
    const size_t confetti = Push(stream_, view.confetti);

    BeginPasses();
    if (boardCopied) {
        // The board's pixels are the kept layer's: only its inside's depth, for its shadows.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Shadows are withheld in this call because colour writing is off and they would leave no
        // trace; they follow once it is on again.
        DrawOpaque(view, Opaque::InsidesDepth, kNoShadows);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        for (const GlWorldView::Mesh& item : view.opaque) {
            if (item.shadows > 0) {
                DrawShadows(view, item, shadows);
            }
        }
        DrawOpaque(view, Opaque::NonBoards, shadows);
    } else {
        // The DrawBoard call is an argument, so it runs first: insides, shadows and backdrops are
        // finished before the outlines, and the shader it returns is where the outer call picks
        // up.
        DrawOpaque(view, Opaque::OutlinesAndNonBoards, shadows, DrawBoard(view, shadows));
    }
    const Shader* bound = nullptr;

    // Balls are blended at their smoothed edges over what lies behind them: farthest first, the
    // pixels they mostly cover, then the rest of their edges (see kBallFragment).
    if (!view.balls.empty()) {
        glDisable(GL_CULL_FACE);
        // One ball with a symbol switches the whole list to the program for marked balls, so
        // batches never have to change programs midway.
        const bool marked = std::any_of(view.balls.begin(), view.balls.end(),
                                        [](const Traced& ball) { return ball.material.w > 0.5f; });
        const Instanced& program = marked ? markedBalls_ : balls_;
        Use(program, settings);
        glActiveTexture(GL_TEXTURE0);
        // All batches go through the middles, which write depth, before any goes through the
        // edges, which are only tested against it. Soft edge pixels thus never block a ball drawn
        // after them.
        for (bool edges : {false, true}) {
            glUniform1i(program.edges, edges ? 1 : 0);
            glDepthMask(edges ? GL_FALSE : GL_TRUE);
            // Batches are ranges of one pushed list: a batch with first 4 starts four Traced
            // records after the balls' offset.
            for (const GlWorldView::Batch& batch : view.ballBatches) {
                glBindTexture(GL_TEXTURE_2D, batch.texture);
                (edges ? shapes_->ballEdge() : shapes_->ballMiddle())
                    .Draw(stream_, balls + batch.first * sizeof(Traced),
                          static_cast<int>(batch.count));
                ++drawCalls_;
            }
        }
        glEnable(GL_CULL_FACE);
        bound = nullptr;
    }

    // From here on things are hidden by what stands in front of them but leave no depth, so
    // see-through surfaces do not cut each other out.
    glDepthMask(GL_FALSE);
    for (const GlWorldView::Mesh& item : view.transparent) {
        const Shader& shader = shaders_[item.shader];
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

    // One instanced call covers all the glass: instances are blended in list order, so the
    // recorder's sorting holds without a draw call for each part.
    if (!view.glass.empty()) {
        Use(glass_, settings);
        shapes_->box().Draw(stream_, glass, static_cast<int>(view.glass.size()));
        ++drawCalls_;
    }

    // Flat pieces such as sprites and confetti would vanish when turned away from the camera if
    // back faces were culled.
    glDisable(GL_CULL_FACE);
    for (const GlWorldView::Sprite& sprite : view.sprites) {
        DrawSprite(sprite, settings.projection, settings.up);
    }

    // Confetti: hidden behind what stands in front of it.
    if (!view.confetti.empty()) {
        Use(confetti_, settings);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.White());
        shapes_->confettiPiece().Draw(stream_, confetti, static_cast<int>(view.confetti.size()));
        ++drawCalls_;
    }
    // Depth writing is restored for whatever draws next; culling stays off until BeginPasses turns
    // it on again.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
