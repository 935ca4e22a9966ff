#pragma once

// What a traced glass instance draws, packed as one number into its material's w: the shape in
// the low two bits, then whether it is shaded as a flask's tinted bottom (else as glass), then
// whether it is the shape's near side (else its far side, seen from inside).
//
// The renderer writes the code and the traced glass shaders read it, both from this one list:
// the shaders get it as GLSL constants (kGlsl) composed in before their own source, so the two
// cannot disagree. Values are plain integer literals, the same text in both languages.
#define FLASKSORT_GLASS_CODE(X) \
    X(kShapeSphere, 0)          \
    X(kShapeTube, 1)            \
    X(kShapeLowerHalf, 2)       \
    X(kShapeMask, 3)            \
    X(kShadeFlaskBottom, 4)     \
    X(kSideNear, 8)

namespace engine::GlassCode {

#define FLASKSORT_GLASS_CODE_CPP(name, value) inline constexpr int name = value;
FLASKSORT_GLASS_CODE(FLASKSORT_GLASS_CODE_CPP)
#undef FLASKSORT_GLASS_CODE_CPP

// The same constants in GLSL, one "const int NAME = VALUE;" a line.
#define FLASKSORT_GLASS_CODE_GLSL(name, value) "const int " #name " = " #value ";\n"
inline constexpr const char* kGlsl = FLASKSORT_GLASS_CODE(FLASKSORT_GLASS_CODE_GLSL);
#undef FLASKSORT_GLASS_CODE_GLSL

}  // namespace engine::GlassCode
