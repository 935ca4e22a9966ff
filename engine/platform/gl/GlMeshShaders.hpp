#pragma once
#include <cstdint>
#include <string_view>

#include "engine/platform/gl/GlShaders.hpp"

namespace engine {

// The mesh programs a material can name, in the order the world renderer builds them and a
// recorded mesh's `shader` counts them, with how each is drawn. A name no program has draws as a
// ball.
class GlMeshShaders {
public:
    enum class Kind { Ball, Glass, FlaskBottom, Plane, Unlit };
    struct Entry {
        const GlShaders::Program& program;
        Kind kind;
        bool transparent;
    };

    static constexpr Entry kAll[] = {
        {GlShaders::kMeshBallProgram, Kind::Ball, false},
        {GlShaders::kMeshGlassProgram, Kind::Glass, true},
        {GlShaders::kMeshFlaskBottomProgram, Kind::FlaskBottom, true},
        {GlShaders::kMeshPlaneProgram, Kind::Plane, false},
        {GlShaders::kMeshUnlitProgram, Kind::Unlit, false},
    };

    // The program drawn for a name no program has, and for a mesh without a material.
    static constexpr std::string_view kFallback = "ball";
    // The program a material's shader name picks, as its place in kAll.
    static uint32_t IndexOf(std::string_view name);
};

}  // namespace engine
