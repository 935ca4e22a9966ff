/*
 * Turns the casters over one board into a few circles on it, each carrying the casters whose
 * shadows it covers. Lay drops each caster onto the board, asks Reach how far its shadow shows,
 * and hands both to Add, which widens a circle already there or starts another. The circles are
 * kept in view-space lengths while they are joined and turned into the board's own steps only when
 * they are appended to the caller's list.
 */
#include "engine/platform/gl/ShadowGroups.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

float ShadowGroups::Reach(float radius, float height) {
    // Shadow.frag's darkest, under the caster, and the faintest a board shows.
    const float darkest = 0.5f * std::clamp(1.0f - height * 0.2f, 0.0f, 1.0f);
    const float faintest = 0.5f / 255.0f;
    // From a height of about 4.98 even the darkest point is too faint to show; 0 tells Lay to skip
    // the caster.
    if (darkest <= faintest) {
        return 0.0f;
    }
    // The blob is 1 - smoothstep(0.2 R, 1.25 R, d): find where it falls to faintest / darkest.
    const float wanted = 1.0f - faintest / darkest;
    float low = 0.0f;
    float high = 1.0f;
    // The curve only rises between 0 and 1, so halving finds the crossing; `high` stays on its far
    // side, which rounds the reach outwards.
    for (int i = 0; i < 20; ++i) {
        float x = 0.5f * (low + high);
        (x * x * (3.0f - 2.0f * x) < wanted ? low : high) = x;
    }
    const float scaled = radius * (1.0f + height * 0.35f);
    // 1.05 R is the blob's width, from 0.2 R to 1.25 R. At height 0 the crossing is near 0.963, so
    // the reach is about 1.21 radii.
    return scaled * (0.2f + high * 1.05f);
}

void ShadowGroups::Lay(const glm::mat4& board, glm::vec3 up, glm::vec3 keyLight,
                       std::span<const glm::vec4> casters, std::vector<GlWorldView::Shadow>& into) {
    const glm::vec3 lightAcross = keyLight - glm::dot(keyLight, up) * up;
    const glm::vec3 origin(board[3]);
    const glm::vec3 normal = glm::normalize(glm::cross(glm::vec3(board[2]), glm::vec3(board[0])));
    const glm::mat4 toBoard = glm::inverse(board);
    // Scaling by these keeps a circle round while joining, even if the board's x and z axes differ
    // in length.
    const glm::vec2 unitsPerStep(glm::length(glm::vec3(board[0])),
                                 glm::length(glm::vec3(board[2])));
    // A tilted board sees its shadows stretched a little.
    const float tilt = std::abs(glm::dot(normal, up)) > 0.999f ? 1.0f : 1.2f;
    groups_.clear();
    for (const glm::vec4& caster : casters) {
        const glm::vec3 centre(caster);
        float height = glm::dot(centre - origin, up);
        const float reach = Reach(caster.w, std::max(height, 0.0f)) * tilt;
        // A centre slightly below the board, down to -0.05, still counts as lying on it.
        if (height < -0.05f || reach <= 0.0f) {
            continue;
        }
        height = std::max(height, 0.0f);
        // Straight down along `up`, then away from the light by 0.3 of the height.
        const glm::vec3 middle = centre - height * up - lightAcross * height * 0.3f;
        const glm::vec3 onBoard(toBoard * glm::vec4(middle, 1.0f));
        Add(glm::vec2(onBoard.x, onBoard.z) * unitsPerStep, reach, caster);
    }
    for (const Group& group : groups_) {
        GlWorldView::Shadow shadow = group.shadow;
        shadow.middle =
            glm::vec4(group.middle / unitsPerStep, glm::vec2(group.reach) / unitsPerStep);
        into.push_back(shadow);
    }
}

void ShadowGroups::Add(glm::vec2 middle, float reach, const glm::vec4& caster) {
    // The circle round a group's and this shadow's: joined to the group it grows least, unless
    // that would shade many more pixels than the two apart.
    constexpr float kMostGrowth = 1.2f;
    auto joined = [&](const Group& group) {
        const float apart = glm::distance(group.middle, middle);
        if (apart + reach <= group.reach) {
            return std::pair(group.middle, group.reach);
        }
        if (apart + group.reach <= reach) {
            return std::pair(middle, reach);
        }
        // The smallest circle holding both: reaches of 1 and 1 set 0.3 apart give 1.15, with the
        // middle moved 0.15. `apart` is not 0 here, as one circle would then have held the other.
        const float both = 0.5f * (apart + group.reach + reach);
        return std::pair(group.middle + (middle - group.middle) * ((both - group.reach) / apart),
                         both);
    };
    Group* best = nullptr;
    std::pair<glm::vec2, float> bestCircle;
    for (Group& group : groups_) {
        if (group.shadow.casters >= GlWorldView::Shadow::kCasters) {
            continue;
        }
        const auto circle = joined(group);
        // Two reaches of 1 may thus be at most 0.4 apart; at 0.5 the circle would be 1.25 and the
        // shadow starts its own group.
        if (circle.second <= kMostGrowth * std::max(group.reach, reach) &&
            (!best || circle.second < bestCircle.second)) {
            best = &group;
            bestCircle = circle;
        }
    }
    if (!best) {
        groups_.push_back({middle, reach, {}});
        best = &groups_.back();
        bestCircle = {middle, reach};
    }
    best->middle = bestCircle.first;
    best->reach = bestCircle.second;
    // The count is a float, for the shader, and serves as the next free index until it is raised.
    best->shadow.caster[static_cast<size_t>(best->shadow.casters)] = caster;
    best->shadow.casters += 1.0f;
}

}  // namespace engine
