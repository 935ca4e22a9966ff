#pragma once
#include <string_view>

#include <glm/vec3.hpp>

// How far apart two colours look: sRGB to CIELAB (D65) and the CIEDE2000 difference, and what a
// viewer with a colour-vision deficiency sees (Machado, Oliveira and Fernandes 2009, severity 1).
// A difference below 2 hardly shows side by side, 10 is clearly different, 25 and more is another
// colour at a glance.
namespace engine::ColorScience {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                      Vision::Tritanopia};
std::string_view NameOf(Vision vision);

// sRGB components (0 to 1) to linear light, and back.
glm::vec3 ToLinear(glm::vec3 srgb);
glm::vec3 ToSrgb(glm::vec3 linear);

// Linear light to CIELAB under D65: L* 0 to 100, a*, b*.
glm::vec3 LabOfLinear(glm::vec3 linear);
inline glm::vec3 LabOfSrgb(glm::vec3 srgb) {
    return LabOfLinear(ToLinear(srgb));
}

// The CIEDE2000 difference of two CIELAB colours (kL = kC = kH = 1).
float Ciede2000(glm::vec3 lab1, glm::vec3 lab2);

// The linear colour a viewer with this vision sees for a linear colour, clamped to 0 to 1.
glm::vec3 AsSeenWith(Vision vision, glm::vec3 linear);

}  // namespace engine::ColorScience
