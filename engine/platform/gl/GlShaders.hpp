#pragma once

// The GLSL ES 3.00 sources of every shader the renderer knows. World shaders share one vertex
// stage and light in view space: the key light always comes from the upper left, in front of
// the viewer, so every camera shows balls with their highlight in the same place.
namespace engine::GlShaders {

inline constexpr const char* kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 position = uModelView * vec4(aPosition, 1.0);
    vPosition = position.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uProjection * position;
}
)";

// Declarations and helpers every world fragment stage starts with.
inline constexpr const char* kWorldFragmentPrelude = R"(#version 300 es
precision highp float;
in vec3 vPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform float uGlossiness;
uniform float uMetallic;
uniform float uReflection;
uniform float uSaturation;
uniform sampler2D uTexture;
uniform vec3 uUp;
uniform vec3 uKeyLight;
out vec4 fragColor;
// A bright studio around the board: sky above, warm floor below, a soft box at the key light.
vec3 Sky(vec3 direction) {
    float h = dot(direction, uUp);
    vec3 ground = vec3(0.32, 0.28, 0.26);
    vec3 horizon = vec3(0.92, 0.93, 0.97);
    vec3 zenith = vec3(0.62, 0.76, 0.98);
    vec3 sky = h > 0.0 ? mix(horizon, zenith, pow(h, 0.5)) : mix(horizon, ground, pow(-h, 0.4));
    float softBox = smoothstep(0.55, 0.9, dot(direction, uKeyLight));
    return sky + softBox * 0.8;
}
vec3 FacingNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}
)";

// Balls: a coloured, glossy sphere. The key light gives shape, a cool fill from the lower right
// keeps the shadow side coloured, a rim lifts the edge off the board, and "_Glossiness" sets how
// tight and bright the highlight is; "_Metallic" trades the diffuse colour for tinted reflection.
inline constexpr const char* kBallFragment = R"(
void main() {
    vec3 n = FacingNormal();
    vec3 v = normalize(-vPosition);
    vec3 base = uColor.rgb * texture(uTexture, vUv).rgb;
    float gloss = clamp(uGlossiness, 0.0, 1.0);
    float metal = clamp(uMetallic, 0.0, 1.0);
    float key = max(dot(n, uKeyLight), 0.0);
    float wrap = max((dot(n, uKeyLight) + 0.35) / 1.35, 0.0);
    vec3 fillDirection = normalize(vec3(0.7, -0.35, 0.6));
    float fill = max(dot(n, fillDirection), 0.0);
    float hemi = 0.5 + 0.5 * dot(n, uUp);
    vec3 diffuse = base * (0.30 + 0.12 * hemi + 0.62 * wrap + 0.10 * fill);
    vec3 h = normalize(uKeyLight + v);
    float shininess = exp2(mix(3.0, 8.0, gloss));
    float specular = pow(max(dot(n, h), 0.0), shininess) * mix(0.08, 1.1, gloss) * step(0.0, key);
    float broad = pow(max(dot(n, h), 0.0), shininess * 0.08) * 0.18 * gloss;
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 environment = Sky(reflect(-v, n));
    vec3 color = diffuse * (1.0 - 0.75 * metal);
    color += environment * base * metal * 0.9;
    color += mix(vec3(1.0), base + 0.4, metal) * (specular + broad);
    color += environment * fresnel * mix(0.10, 0.35, gloss);
    fragColor = vec4(color, 1.0);
}
)";

// Flask glass: nearly clear in the middle, brighter and more opaque towards the silhouette, with
// tall highlight streaks. "_Glossiness" sharpens the highlights, "_Reflection" sets how much of
// the surroundings the edges mirror, "_Saturation" how colourful that reflection is.
inline constexpr const char* kGlassFragment = R"(
void main() {
    vec3 n = FacingNormal();
    vec3 v = normalize(-vPosition);
    float gloss = clamp(uGlossiness, 0.0, 1.0);
    float facing = abs(dot(n, v));
    float fresnel = pow(1.0 - facing, 2.5);
    vec3 environment = Sky(reflect(-v, n));
    float grey = dot(environment, vec3(0.299, 0.587, 0.114));
    environment = mix(vec3(grey), environment, uSaturation);
    vec3 h = normalize(uKeyLight + v);
    float specular = pow(max(dot(n, h), 0.0), exp2(mix(4.0, 9.0, gloss))) * mix(0.4, 1.6, gloss);
    float streak = smoothstep(0.14, 0.0, abs(n.x + 0.55)) * mix(0.22, 0.85, gloss);
    float backStreak = smoothstep(0.07, 0.0, abs(n.x - 0.72)) * 0.45 * gloss;
    float lip = smoothstep(0.03, 0.0, vUv.y) * 0.5;
    float reflection = fresnel * clamp(uReflection, 0.0, 4.0) * 0.45;
    vec3 color = mix(uColor.rgb, environment, 0.6) + vec3(specular + streak + backStreak + lip);
    float alpha = uColor.a * 0.35 + reflection + specular + streak * 0.8 + backStreak + lip;
    if (!gl_FrontFacing) {
        alpha *= 0.55;
    }
    fragColor = vec4(min(color, vec3(1.0)), clamp(alpha, 0.0, 0.95));
}
)";

// The tinted bottom of a flask: a coloured translucent cap, lit like a ball but see-through.
inline constexpr const char* kFlaskBottomFragment = R"(
void main() {
    vec3 n = FacingNormal();
    vec3 v = normalize(-vPosition);
    float key = max((dot(n, uKeyLight) + 0.4) / 1.4, 0.0);
    float fresnel = pow(1.0 - abs(dot(n, v)), 2.0);
    vec3 h = normalize(uKeyLight + v);
    float specular = pow(max(dot(n, h), 0.0), 96.0) * 0.9;
    vec3 color = uColor.rgb * (0.55 + 0.5 * key) + vec3(specular) + fresnel * 0.25;
    float alpha = uColor.a * (0.75 + 0.5 * fresnel) + specular;
    if (!gl_FrontFacing) {
        alpha *= 0.6;
    }
    fragColor = vec4(min(color, vec3(1.0)), clamp(alpha, 0.0, 1.0));
}
)";

// The board: a softly lit table top, a little darker towards its edges, with rounded corners
// and soft contact shadows under the round things standing on it (flask bottoms, balls), fainter
// the higher they are and pushed away from the key light.
inline constexpr const char* kPlaneFragment = R"(
const int kMaxCasters = 64;
uniform vec4 uCasters[kMaxCasters];
uniform int uCasterCount;
float Shade() {
    vec3 lightAcross = uKeyLight - dot(uKeyLight, uUp) * uUp;
    float light = 1.0;
    for (int i = 0; i < uCasterCount; ++i) {
        vec3 toCaster = uCasters[i].xyz - vPosition;
        float height = dot(toCaster, uUp);
        if (height < -0.05) {
            continue;
        }
        height = max(height, 0.0);
        vec3 across = toCaster - height * uUp - lightAcross * height * 0.3;
        float radius = uCasters[i].w * (1.0 + height * 0.35);
        float blob = 1.0 - smoothstep(radius * 0.2, radius * 1.25, length(across));
        light *= 1.0 - blob * 0.5 * clamp(1.0 - height * 0.2, 0.0, 1.0);
    }
    return light;
}
void main() {
    vec3 n = FacingNormal();
    vec3 v = normalize(-vPosition);
    vec3 base = uColor.rgb * texture(uTexture, vUv).rgb;
    float key = max(dot(n, uKeyLight), 0.0);
    vec3 h = normalize(uKeyLight + v);
    float gloss = clamp(uGlossiness, 0.0, 1.0);
    float specular = pow(max(dot(n, h), 0.0), exp2(mix(2.0, 7.0, gloss))) * gloss * 0.35;
    vec2 centred = vUv - 0.5;
    float vignette = 1.0 - 0.3 * pow(clamp(length(centred) * 1.5, 0.0, 1.0), 2.5);
    vec2 corner = max(abs(centred) - (0.5 - 0.06), 0.0);
    float inside = 1.0 - smoothstep(0.055, 0.06, length(corner));
    float shade = Shade();
    vec3 color = (base * (0.62 + 0.45 * key) * vignette + vec3(specular)) * shade;
    fragColor = vec4(color, inside);
}
)";

// Flat colour (confetti, glowing balls, world sprites and backdrops).
inline constexpr const char* kUnlitFragment = R"(
void main() {
    fragColor = uColor * texture(uTexture, vUv);
}
)";

// Screen-space UI in pixels (y down). Rounded corners are cut per fragment from the distance to
// the rectangle's edge, so they stay smooth at any size.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vRadius = aRadius;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vRadius;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    float radius = vRadius;
    if (radius > 0.0) {
        // vShape: the offset from the rectangle's centre and its half size, in pixels.
        vec2 q = abs(vShape.xy) - vShape.zw + radius;
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    fragColor = color;
}
)";

}  // namespace engine::GlShaders
