#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "engine/platform/gl/GlShaderFiles.hpp"
#include "engine/platform/gl/GlassCode.hpp"

// Every shader program the renderer builds, as the parts its stages are composed of. The parts
// are the GLSL ES 3.00 files in engine/platform/gl/shaders/, embedded at build time (kNAMEVertex
// for NAME.vert, kNAMEFragment for NAME.frag, kNAME for a shared NAME.glsl).
//
// World shaders light in view space: the key light always comes from the upper left, in front of
// the viewer, so every camera shows balls with their highlight in the same place. How a surface
// is shaded (a ball, flask glass, a flask's tinted bottom) is a function of its normal, the
// direction to the eye and its material, kept in one library (Shading.glsl) that both ways of
// drawing use:
// - meshes: triangles with interpolated normals (the board, quads, anything unusual);
// - traced shapes: balls, glass tubes and flask bottoms drawn as a few screen-covering triangles
//   per instance, each pixel finding where its eye ray meets the exact sphere or tube and writing
//   that depth. Silhouettes are exact at any size, edges are smoothed from the distance to the
//   outline in pixels (no multisampling), and a whole board is one draw per kind.
namespace engine::GlShaders {

// Which of the two ball programs this is: one that draws marks, and one without their code for
// boards without them (a software rasteriser runs both sides of every branch).
inline constexpr const char* kBallMarked = "const bool kMarked = true;\n";
inline constexpr const char* kBallUnmarked = "const bool kMarked = false;\n";

// One stage: its parts one after the other, the first holding the #version line.
class Stage {
public:
    static constexpr std::size_t kMostParts = 4;

    constexpr Stage(std::initializer_list<const char*> parts) : count_(parts.size()) {
        if (parts.size() > kMostParts) {
            TooManyParts();  // not a constant: the program's definition does not compile
        }
        std::size_t i = 0;
        for (const char* part : parts) {
            parts_[i++] = part;
        }
    }
    constexpr std::span<const char* const> parts() const { return {parts_.data(), count_}; }

private:
    static void TooManyParts();

    std::array<const char*, kMostParts> parts_{};
    std::size_t count_;
};

// A program: its name in compile errors (a mesh program's is also the material's shader name)
// and its two stages.
struct Program {
    const char* name;
    Stage vertex;
    Stage fragment;
};

// Meshes: the board, quads and anything unusual, each material's shader by its name.
inline constexpr Program kMeshBallProgram{
    "ball", {kMeshVertex}, {kShading, kMeshSurface, kMeshBallFragment}};
inline constexpr Program kMeshGlassProgram{
    "glass", {kMeshVertex}, {kShading, kMeshSurface, kMeshGlassFragment}};
inline constexpr Program kMeshFlaskBottomProgram{
    "flaskBottom", {kMeshVertex}, {kShading, kMeshSurface, kMeshFlaskBottomFragment}};
inline constexpr Program kMeshPlaneProgram{
    "plane", {kMeshVertex}, {kShading, kMeshSurface, kMeshPlaneFragment}};
inline constexpr Program kMeshUnlitProgram{
    "unlit", {kMeshVertex}, {kShading, kMeshSurface, kMeshUnlitFragment}};
inline constexpr Program kBoardDepthProgram{
    "board depth", {kMeshVertex}, {kShading, kMeshSurface, kMeshPlaneDepthFragment}};

// Traced shapes, shadows and confetti.
inline constexpr Program kTracedBallProgram{
    "traced ball",
    {kTracedInstance, kBallVertex},
    {kShading, kTracedSurface, kBallUnmarked, kBallFragment}};
inline constexpr Program kTracedMarkedBallProgram{
    "traced ball with marks",
    {kTracedInstance, kBallVertex},
    {kShading, kTracedSurface, kBallMarked, kBallFragment}};
inline constexpr Program kTracedGlassProgram{
    "traced glass",
    {kTracedInstance, GlassCode::kGlsl, kBoxVertex},
    {kShading, kTracedSurface, GlassCode::kGlsl, kGlassFragment}};
inline constexpr Program kShadowProgram{"shadow", {kShadowVertex}, {kShading, kShadowFragment}};
inline constexpr Program kConfettiProgram{
    "confetti", {kConfettiVertex}, {kShading, kConfettiFragment}};

// The UI, and the copy of the kept 3D layer.
inline constexpr Program kUiProgram{"ui", {kUiVertex}, {kUiFragment}};
inline constexpr Program kLayerCopyProgram{"layer copy", {kLayerVertex}, {kLayerFragment}};

inline constexpr const Program* kPrograms[] = {
    &kMeshBallProgram,    &kMeshGlassProgram,  &kMeshFlaskBottomProgram, &kMeshPlaneProgram,
    &kMeshUnlitProgram,   &kBoardDepthProgram, &kTracedBallProgram,      &kTracedMarkedBallProgram,
    &kTracedGlassProgram, &kShadowProgram,     &kConfettiProgram,        &kUiProgram,
    &kLayerCopyProgram,
};

}  // namespace engine::GlShaders
