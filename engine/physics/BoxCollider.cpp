/*
 * Slab test of a ray against an axis-aligned box: the distances at which it enters and leaves the
 * box are narrowed axis by axis, and the ray hits if the entry does not come after the exit.
 */
#include "engine/physics/BoxCollider.hpp"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>

namespace engine {

std::optional<float> BoxCollider::IntersectLocal(const Ray& localRay) const {
    glm::vec3 half = glm::abs(size) * 0.5f;
    glm::vec3 low = center - half;
    glm::vec3 high = center + half;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float origin = localRay.origin[axis];
        float direction = localRay.direction[axis];
        // Parallel to this pair of faces: dividing would give infinity or NaN, so the origin must
        // already lie between them.
        if (direction == 0.0f) {
            if (origin < low[axis] || origin > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (low[axis] - origin) / direction;
        float t1 = (high[axis] - origin) / direction;
        enter = std::max(enter, std::min(t0, t1));
        exit = std::min(exit, std::max(t0, t1));
    }
    // A negative entry means the origin is inside the box or past it. For a unit box at zero, a
    // ray from x = -2 along +x has entry 1.5 and exit 2.5, so 1.5 is returned.
    if (enter > exit || enter < 0.0f) {
        return std::nullopt;
    }
    return enter;
}

}  // namespace engine
