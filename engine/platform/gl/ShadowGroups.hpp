#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlWorldView.hpp"

namespace engine {

// Where the soft shadows of the round things standing on a board fall, and which of them are laid
// as one polygon: arithmetic only, no GL. A shadow falls from its caster's centre down the world's
// up, pushed away from the key light the higher the caster stands, and reaches as far as it
// darkens the board by half a step of an 8-bit colour (Shadow.frag shades it). Shadows close
// together (a flask's bottom and its balls) share a group, up to Shadow::kCasters of them, whose
// polygon is shaded once for all of them. The groups' storage is kept from board to board, so a
// steady frame allocates nothing.
class ShadowGroups {
public:
    // The circle round a group's shadows, in the board's units, and the shadow it is drawn as.
    struct Group {
        glm::vec2 middle{0.0f};
        float reach = 0.0f;
        GlWorldView::Shadow shadow;
    };

    // The distance from a shadow's middle beyond which it darkens the board by less than half a
    // step of an 8-bit colour, for a caster of `radius` at `height`; 0 when it never does.
    static float Reach(float radius, float height);

    // Appends the shadows `casters` (view space: centre xyz, radius w) lay on a board: the plane
    // placed by `board` (its model-view; its own x and z span it), under the world's `up` and the
    // direction towards the key light, both in view space. A caster more than a little below the
    // board, or too high to darken it, lays none.
    void Lay(const glm::mat4& board, glm::vec3 up, glm::vec3 keyLight,
             std::span<const glm::vec4> casters, std::vector<GlWorldView::Shadow>& into);

    // The groups of the last board, and what Lay builds them with: forget them, and add one
    // shadow (its middle and reach in the board's units) to the group it grows least, or to a new
    // one when joining would shade many more pixels than the two apart.
    const std::vector<Group>& groups() const { return groups_; }
    void Clear() { groups_.clear(); }
    void Add(glm::vec2 middle, float reach, const glm::vec4& caster);

private:
    std::vector<Group> groups_;
};

}  // namespace engine
