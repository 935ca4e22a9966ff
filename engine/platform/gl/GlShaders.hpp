#pragma once

// The GLSL ES 3.00 sources of every shader the renderer knows.
//
// World shaders light in view space: the key light always comes from the upper left, in front of
// the viewer, so every camera shows balls with their highlight in the same place. How a surface
// is shaded (a ball, flask glass, a flask's tinted bottom) is a function of its normal, the
// direction to the eye and its material, kept in one library (kShading) that both ways of drawing
// use:
// - meshes: triangles with interpolated normals (the board, quads, anything unusual);
// - traced shapes: balls, glass tubes and flask bottoms drawn as a few screen-covering triangles
//   per instance, each pixel finding where its eye ray meets the exact sphere or tube and writing
//   that depth. Silhouettes are exact at any size, edges are smoothed from the distance to the
//   outline in pixels (no multisampling), and a whole board is one draw per kind.
namespace engine::GlShaders {

// Declarations and functions every world fragment stage starts with.
inline constexpr const char* kShading = R"(#version 300 es
precision highp float;
uniform mat4 uProjection;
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
    // The square root of the height either way: a power would cost two polynomials a pixel.
    vec3 sky = mix(horizon, h > 0.0 ? zenith : ground, sqrt(abs(h)));
    float softBox = smoothstep(0.55, 0.9, dot(direction, uKeyLight));
    return sky + softBox * 0.8;
}
// Balls: a coloured, glossy sphere. The key light gives shape, a cool fill from the lower right
// keeps the shadow side coloured, a rim lifts the edge off the board, and the glossiness sets how
// tight and bright the highlight is (`shininess` is BallShininess of it); metallic trades the
// diffuse colour for tinted reflection. `n` faces the viewer, `v` points to the eye.
float BallShininess(float glossiness) {
    return exp2(mix(3.0, 8.0, clamp(glossiness, 0.0, 1.0)));
}
vec3 ShadeBall(vec3 n, vec3 v, vec3 base, float glossiness, float metallic, float shininess) {
    float gloss = clamp(glossiness, 0.0, 1.0);
    float metal = clamp(metallic, 0.0, 1.0);
    float key = max(dot(n, uKeyLight), 0.0);
    float wrap = max((dot(n, uKeyLight) + 0.35) / 1.35, 0.0);
    vec3 fillDirection = normalize(vec3(0.7, -0.35, 0.6));
    float fill = max(dot(n, fillDirection), 0.0);
    float hemi = 0.5 + 0.5 * dot(n, uUp);
    vec3 diffuse = base * (0.30 + 0.12 * hemi + 0.62 * wrap + 0.10 * fill);
    vec3 h = normalize(uKeyLight + v);
    // The tight highlight and the broad sheen are two powers of one cosine.
    float logCosine = log2(max(dot(n, h), 1e-30));
    float specular = exp2(shininess * logCosine) * mix(0.08, 1.1, gloss) * step(0.0, key);
    float broad = exp2(shininess * 0.08 * logCosine) * 0.18 * gloss;
    float grazing = 1.0 - max(dot(n, v), 0.0);
    float fresnel = grazing * grazing * grazing;
    vec3 environment = Sky(reflect(-v, n));
    vec3 color = diffuse * (1.0 - 0.75 * metal);
    color += environment * base * metal * 0.9;
    color += mix(vec3(1.0), base + 0.4, metal) * (specular + broad);
    color += environment * fresnel * mix(0.10, 0.35, gloss);
    return color;
}
// What is seen through: flask glass and a flask's tinted bottom. `front`: the outside (else the
// inside, seen through the opening or the front wall); `fromTop`: 0 at the rim, growing
// downwards; `shininess` is GlassShininess of the glossiness.
//
// Glass is nearly clear in the middle, brighter and more opaque towards the silhouette, with
// tall highlight streaks. The glossiness sharpens the highlights, `reflection` sets how much of
// the surroundings the edges mirror, `saturation` how colourful that reflection is.
//
// A flask's bottom is a coloured translucent cap, lit like a ball but see-through.
float GlassShininess(float glossiness) {
    return exp2(mix(4.0, 9.0, clamp(glossiness, 0.0, 1.0)));
}
vec4 ShadeSeeThrough(bool glass, vec3 n, vec3 v, bool front, float fromTop, vec4 tint,
                     float glossiness, float shininess, float reflection, float saturation) {
    float gloss = clamp(glossiness, 0.0, 1.0);
    float grazing = 1.0 - abs(dot(n, v));
    vec3 h = normalize(uKeyLight + v);
    float specular = pow(max(dot(n, h), 0.0), glass ? shininess : 96.0) *
                     (glass ? mix(0.4, 1.6, gloss) : 0.9);
    vec3 color;
    float alpha;
    if (glass) {
        float fresnel = grazing * grazing * sqrt(grazing);
        vec3 environment = Sky(reflect(-v, n));
        float grey = dot(environment, vec3(0.299, 0.587, 0.114));
        environment = mix(vec3(grey), environment, saturation);
        float streak = smoothstep(0.14, 0.0, abs(n.x + 0.55)) * mix(0.22, 0.85, gloss);
        float backStreak = smoothstep(0.07, 0.0, abs(n.x - 0.72)) * 0.45 * gloss;
        float lip = smoothstep(0.03, 0.0, fromTop) * 0.5;
        float mirrored = fresnel * clamp(reflection, 0.0, 4.0) * 0.45;
        color = mix(tint.rgb, environment, 0.6) + vec3(specular + streak + backStreak + lip);
        alpha = tint.a * 0.35 + mirrored + specular + streak * 0.8 + backStreak + lip;
        alpha = clamp(alpha * (front ? 1.0 : 0.55), 0.0, 0.95);
    } else {
        float key = max((dot(n, uKeyLight) + 0.4) / 1.4, 0.0);
        float fresnel = grazing * grazing;
        color = tint.rgb * (0.55 + 0.5 * key) + vec3(specular) + fresnel * 0.25;
        alpha = tint.a * (0.75 + 0.5 * fresnel) + specular;
        alpha = clamp(alpha * (front ? 1.0 : 0.6), 0.0, 1.0);
    }
    return vec4(min(color, vec3(1.0)), alpha);
}
// The board's rounded outline: 1 inside, 0 outside, soft across the edge, and never sharper
// than a pixel (the near edge is seen almost edge-on).
float InsideBoard(vec2 uv) {
    vec2 corner = max(abs(uv - 0.5) - (0.5 - 0.06), 0.0);
    float beyond = length(corner);
    return 1.0 - smoothstep(0.06 - max(0.005, fwidth(beyond)), 0.06, beyond);
}
// The depth a view-space point is drawn at (perspective and parallel projections alike).
float DepthOf(vec3 viewPosition) {
    float z = uProjection[2].z * viewPosition.z + uProjection[3].z;
    float w = uProjection[2].w * viewPosition.z + uProjection[3].w;
    return 0.5 + 0.5 * z / w;
}
)";

// ---- meshes ------------------------------------------------------------------------------

inline constexpr const char* kMeshVertex = R"(#version 300 es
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

// What a mesh's fragment stage adds to kShading: its interpolated surface and its material.
inline constexpr const char* kMeshSurface = R"(
in vec3 vPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform float uGlossiness;
uniform float uMetallic;
uniform float uReflection;
uniform float uSaturation;
vec3 FacingNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}
)";

inline constexpr const char* kMeshBall = R"(
void main() {
    vec3 base = uColor.rgb * texture(uTexture, vUv).rgb;
    vec3 color = ShadeBall(FacingNormal(), normalize(-vPosition), base, uGlossiness, uMetallic,
                           BallShininess(uGlossiness));
    fragColor = vec4(color, 1.0);
}
)";

inline constexpr const char* kMeshGlass = R"(
void main() {
    fragColor = ShadeSeeThrough(true, FacingNormal(), normalize(-vPosition), gl_FrontFacing,
                                vUv.y, uColor, uGlossiness, GlassShininess(uGlossiness),
                                uReflection, uSaturation);
}
)";

inline constexpr const char* kMeshFlaskBottom = R"(
void main() {
    fragColor = ShadeSeeThrough(false, FacingNormal(), normalize(-vPosition), gl_FrontFacing,
                                vUv.y, uColor, 0.0, 0.0, 0.0, 0.0);
}
)";

// The board: a softly lit table top, a little darker towards its edges, with rounded corners; the
// soft shadows of what stands on it are multiplied in over it after (kShadowVertex).
inline constexpr const char* kMeshPlane = R"(
// 1: only where the board is solid, 2: only its soft outline.
uniform int uPart;
void main() {
    float inside = InsideBoard(vUv);
    if ((inside < 1.0) == (uPart == 1)) {
        discard;
    }
    vec3 n = FacingNormal();
    vec3 v = normalize(-vPosition);
    vec3 base = uColor.rgb * texture(uTexture, vUv).rgb;
    float key = max(dot(n, uKeyLight), 0.0);
    vec3 h = normalize(uKeyLight + v);
    float gloss = clamp(uGlossiness, 0.0, 1.0);
    float specular = pow(max(dot(n, h), 0.0), exp2(mix(2.0, 7.0, gloss))) * gloss * 0.35;
    vec2 centred = vUv - 0.5;
    float away = clamp(length(centred) * 1.5, 0.0, 1.0);
    float vignette = 1.0 - 0.3 * away * away * sqrt(away);  // its power 2.5
    vec3 color = base * (0.62 + 0.45 * key) * vignette + vec3(specular);
    fragColor = vec4(color, inside);
}
)";

// Only the depth of a board's solid inside, its colour kept from before (the board's layer).
inline constexpr const char* kMeshPlaneDepth = R"(
void main() {
    if (InsideBoard(vUv) < 1.0) {
        discard;
    }
    fragColor = vec4(0.0);
}
)";

// Flat colour (world sprites, backdrops, meshes with the unlit shader).
inline constexpr const char* kMeshUnlit = R"(
void main() {
    fragColor = uColor * texture(uTexture, vUv);
}
)";

// ---- traced shapes -----------------------------------------------------------------------

// Per instance: the rows of the matrix from the unit shape to view space and of its inverse,
// a colour and four material values.
inline constexpr const char* kTracedInstance = R"(#version 300 es
layout(location = 1) in vec4 aModelView0;
layout(location = 2) in vec4 aModelView1;
layout(location = 3) in vec4 aModelView2;
layout(location = 4) in vec4 aToLocal0;
layout(location = 5) in vec4 aToLocal1;
layout(location = 6) in vec4 aToLocal2;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aMaterial;
uniform mat4 uProjection;
uniform bool uOrthographic;
// The size of a pixel in view space: at distance 1 for a perspective camera, anywhere for an
// orthographic one.
uniform float uPixel;
out vec3 vPosition;
flat out vec4 vToLocal0;
flat out vec4 vToLocal1;
flat out vec4 vToLocal2;
flat out vec4 vColor;
flat out vec4 vMaterial;
vec3 ToView(vec3 local) {
    vec4 p = vec4(local, 1.0);
    return vec3(dot(aModelView0, p), dot(aModelView1, p), dot(aModelView2, p));
}
vec3 AxisLengths() {
    return vec3(length(vec3(aModelView0.x, aModelView1.x, aModelView2.x)),
                length(vec3(aModelView0.y, aModelView1.y, aModelView2.y)),
                length(vec3(aModelView0.z, aModelView1.z, aModelView2.z)));
}
float PixelAt(vec3 viewPosition) {
    return uOrthographic ? uPixel : uPixel * length(viewPosition);
}
void PassInstance(vec3 viewPosition) {
    vPosition = viewPosition;
    vToLocal0 = aToLocal0;
    vToLocal1 = aToLocal1;
    vToLocal2 = aToLocal2;
    vColor = aColor;
    vMaterial = aMaterial;
    gl_Position = uProjection * vec4(viewPosition, 1.0);
}
)";

// A ball covers a square facing the eye, just larger than the sphere's outline: a sphere of
// radius r at distance d is seen within r * d / sqrt(d * d - r * r) of its centre. Its edge pass
// covers only a ring from just inside the outline of its smallest axis to just outside that of its
// largest (a squashed ball is an ellipsoid). A corner: its direction from the centre, and 0 on
// the ring's inside or 1 on the outside.
inline constexpr const char* kBallVertex = R"(
layout(location = 0) in vec3 aCorner;
flat out float vShininess;  // BallShininess, once an instance
flat out vec3 vCentre;      // the ball's centre in view space
float Outline(float radius, float away) {
    return uOrthographic ? radius
                         : radius * away / sqrt(max(away * away - radius * radius, 1e-6));
}
void main() {
    vec3 centre = ToView(vec3(0.0));
    vec3 axes = AxisLengths();
    float away = length(centre);
    float pixel = PixelAt(centre);
    float outside = Outline(max(axes.x, max(axes.y, axes.z)), away) + 2.0 * pixel;
    float inside = max(Outline(min(axes.x, min(axes.y, axes.z)), away) - 1.5 * pixel, 0.0);
    vec3 facing = uOrthographic ? vec3(0.0, 0.0, 1.0) : -centre / max(away, 1e-6);
    vec3 side = normalize(cross(abs(facing.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0),
                                facing));
    vec3 up = cross(facing, side);
    float reach = mix(inside, outside, aCorner.z);
    PassInstance(centre + (aCorner.x * side + aCorner.y * up) * reach);
    vShininess = exp2(mix(3.0, 8.0, clamp(aMaterial.x, 0.0, 1.0)));
    vCentre = centre;
}
)";

// A traced shape covers its bounding box, grown by a few pixels for the smoothed edge: its near
// side the box's front faces, its far side the box's back faces. Turning the box inside out
// through its centre puts its front triangles where the back ones are, facing the eye, so both
// come through the same culling. The depth the box is drawn at is the depth tested: in front of
// the near side and behind the far side, with nothing opaque between (balls stand inside the
// shape, the board below it), so a side hidden behind a ball is dropped before it is shaded.
// Shapes (the material's w, see kGlassFragment): 0 a sphere, 1 an open tube along y (|y| <= 1),
// 2 the lower half of a sphere (y <= 0).
inline constexpr const char* kBoxVertex = R"(
layout(location = 0) in vec3 aCorner;
flat out float vShininess;  // GlassShininess, once an instance
void main() {
    int code = int(aMaterial.w + 0.5);
    int shape = code % 4;
    bool near = code >= 8;
    vec3 low = vec3(-1.0);
    vec3 high = vec3(1.0, shape == 2 ? 0.0 : 1.0, 1.0);
    vec3 margin = 2.5 * PixelAt(ToView(0.5 * (low + high))) / max(AxisLengths(), vec3(1e-6));
    // The bottom is not grown: flasks stand only just clear of the board.
    PassInstance(ToView(mix(low - vec3(margin.x, 0.0, margin.z), high + margin,
                            near ? aCorner : 1.0 - aCorner)));
    vShininess = exp2(mix(4.0, 9.0, clamp(aMaterial.x, 0.0, 1.0)));
}
)";

// What a traced shape's fragment stage adds to kShading: the eye ray of the pixel, in view space
// and in the shape's own.
inline constexpr const char* kTracedSurface = R"(
uniform bool uOrthographic;
in vec3 vPosition;
flat in vec4 vToLocal0;
flat in vec4 vToLocal1;
flat in vec4 vToLocal2;
flat in vec4 vColor;
flat in vec4 vMaterial;
struct Ray {
    vec3 origin;
    vec3 direction;
};
Ray EyeRay() {
    // WebGL allows no ?: between structures.
    if (uOrthographic) {
        return Ray(vec3(vPosition.xy, 0.0), vec3(0.0, 0.0, -1.0));
    }
    return Ray(vec3(0.0), vPosition);
}
// The same ray in the shape's space; a point at parameter t is the same point in both.
Ray ToLocal(Ray ray) {
    vec4 o = vec4(ray.origin, 1.0);
    vec3 d = ray.direction;
    return Ray(vec3(dot(vToLocal0, o), dot(vToLocal1, o), dot(vToLocal2, o)),
               vec3(dot(vToLocal0.xyz, d), dot(vToLocal1.xyz, d), dot(vToLocal2.xyz, d)));
}
vec3 NormalToView(vec3 localNormal) {
    return normalize(localNormal.x * vToLocal0.xyz + localNormal.y * vToLocal1.xyz +
                     localNormal.z * vToLocal2.xyz);
}
// How much of the pixel a surface covers, from a signed distance that is negative inside it
// and grows smoothly across its edge.
float Coverage(float outside) {
    return clamp(0.5 - outside / max(fwidth(outside), 1e-6), 0.0, 1.0);
}
// Where a ray meets a unit circle (a sphere, or a tube seen along its axis) given the ray's
// parts across it: the parameters of entry and exit, and how far outside the outline the ray
// passes (negative when it goes through). A ray that misses gets its closest approach twice.
struct Crossing {
    float near;
    float far;
    float outside;
};
Crossing CrossUnit(vec3 origin, vec3 direction) {
    float a = max(dot(direction, direction), 1e-12);
    float b = dot(origin, direction);
    float closest = -b / a;
    float outside = length(origin + closest * direction) - 1.0;
    float chord = sqrt(max(b * b - a * (dot(origin, origin) - 1.0), 0.0)) / a;
    return Crossing(closest - chord, closest + chord, outside);
}
)";

// Balls, lit (the material's z is 0) or flat (1). Material: glossiness, metallic, lighting, and
// the mark the ball carries (engine::BallSymbol: 0 none, 1 a dot, 2 a ring, ... 12 a crescent).
//
// Balls are drawn twice: first every pixel they cover at least half of, writing depth, then the
// rest of their smoothed edge, blended but leaving the depth to what is behind. So glass behind a
// ball's faint edge still shows through it, as it would through the uncovered part of the pixel,
// and no dark seam rings the ball.
//
// A mark faces the eye over the ball's middle, wherever the ball stands on screen: it is drawn on
// the disc the ball shows, measured from the ray through its centre. It is dark on a light ball
// and light on a dark one, ringed in the other, so it reads on every colour and material and in
// greyscale; it takes a little of the ball's shading so it sits on the surface.
// Which of the two ball programs this is: one that draws marks, and one without their code for
// boards without them (a software rasteriser runs both sides of every branch).
inline constexpr const char* kBallMarked = "const bool kMarked = true;\n";
inline constexpr const char* kBallUnmarked = "const bool kMarked = false;\n";
inline constexpr const char* kBallFragment = R"(
uniform bool uEdges;
flat in float vShininess;
flat in vec3 vCentre;
float Box(vec2 p, vec2 extent, float radius) {
    vec2 q = abs(p) - extent + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Bar(vec2 p, float angle, vec2 extent) {
    float c = cos(angle);
    float s = sin(angle);
    return Box(vec2(c * p.x + s * p.y, -s * p.x + c * p.y), extent, extent.y);
}
float Triangle(vec2 p, float r) {
    const float k = 1.7320508;
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0) {
        p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    }
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}
float Star(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Spots(vec2 p) {
    return min(length(p - vec2(0.0, 0.19)),
               min(length(p - vec2(-0.18, -0.12)), length(p - vec2(0.18, -0.12)))) - 0.1;
}
float Heart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) {
        return sqrt(dot(p - vec2(0.25, 0.75), p - vec2(0.25, 0.75))) - 0.35355339;
    }
    vec2 a = p - vec2(0.0, 1.0);
    vec2 b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
// The mark's signed distance at `p`, in units of the ball's radius from its middle (y up).
float Mark(int symbol, vec2 p) {
    if (symbol == 1) return length(p) - 0.24;
    if (symbol == 2) return abs(length(p) - 0.3) - 0.075;
    if (symbol == 3) return Triangle(p + vec2(0.0, 0.05), 0.36);
    if (symbol == 4) return Box(p, vec2(0.26), 0.03);
    if (symbol == 5) return (abs(p.x) + abs(p.y) - 0.37) * 0.70710678;
    if (symbol == 6) return Star(p + vec2(0.0, 0.03), 0.4, 0.45);
    if (symbol == 7) return min(Bar(p, 0.78539816, vec2(0.38, 0.075)),
                                Bar(p, -0.78539816, vec2(0.38, 0.075)));
    if (symbol == 8) return min(Box(p, vec2(0.38, 0.075), 0.075),
                                Box(p, vec2(0.075, 0.38), 0.075));
    if (symbol == 9) return Heart((p + vec2(0.0, 0.31)) / 0.62) * 0.62;
    if (symbol == 10) return Spots(p);
    if (symbol == 11) return min(Box(p - vec2(0.0, 0.14), vec2(0.34, 0.07), 0.07),
                                 Box(p + vec2(0.0, 0.14), vec2(0.34, 0.07), 0.07));
    return max(length(p) - 0.34, 0.27 - length(p - vec2(0.16, 0.1)));
}
vec3 WithMark(vec3 color, vec3 base, vec3 n, int symbol) {
    vec3 facing = uOrthographic ? vec3(0.0, 0.0, 1.0) : -normalize(vCentre);
    vec3 side = normalize(cross(abs(facing.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0),
                                facing));
    vec3 up = cross(facing, side);
    vec2 p = vec2(dot(n, side), dot(n, up));
    float d = Mark(symbol, p);
    float edge = max(fwidth(d), 1e-4);
    float ink = clamp(0.5 - d / edge, 0.0, 1.0);
    float ring = clamp(0.5 - (d - 0.045) / edge, 0.0, 1.0);
    bool light = dot(base, vec3(0.299, 0.587, 0.114)) > 0.45;
    vec3 dark = vec3(0.06, 0.07, 0.1);
    vec3 pale = vec3(0.97, 0.97, 0.95);
    float shade = 0.8 + 0.2 * max(dot(n, uKeyLight), 0.0);
    color = mix(color, (light ? pale : dark) * shade, ring * 0.75);
    return mix(color, (light ? dark : pale) * shade, ink);
}
void main() {
    Ray eye = EyeRay();
    Ray local = ToLocal(eye);
    Crossing crossing = CrossUnit(local.origin, local.direction);
    float coverage = Coverage(crossing.outside);
    if (coverage <= 0.0 || (coverage >= 0.5) == uEdges) {
        discard;
    }
    vec3 point = normalize(local.origin + crossing.near * local.direction);
    vec3 hit = eye.origin + crossing.near * eye.direction;
    vec2 uv = vec2(fract(atan(point.x, point.z) / 6.2831853), acos(clamp(point.y, -1.0, 1.0)) /
                                                                   3.1415927);
    vec4 picture = textureLod(uTexture, uv, 0.0);
    vec4 color;
    vec3 n = NormalToView(point);
    if (vMaterial.z < 0.5) {
        color = vec4(ShadeBall(n, normalize(-hit), vColor.rgb * picture.rgb, vMaterial.x,
                               vMaterial.y, vShininess), 1.0);
    } else {
        color = vColor * picture;
    }
    int symbol = int(vMaterial.w + 0.5);
    if (kMarked && symbol > 0) {
        color.rgb = WithMark(color.rgb, vColor.rgb * picture.rgb, n, symbol);
    }
    gl_FragDepth = DepthOf(hit);
    fragColor = vec4(color.rgb, color.a * coverage);
}
)";

// Glass and flask bottoms: one instance draws either the far side of a shape, seen from inside
// (before what stands in it), or its near side. Material: glossiness, reflection, saturation,
// and the shape + 4 * shading (0 glass, 1 flask bottom) + 8 * side (0 far, 1 near).
inline constexpr const char* kGlassFragment = R"(
flat in float vShininess;
void main() {
    int code = int(vMaterial.w + 0.5);
    int shape = code % 4;
    bool glass = (code / 4) % 2 == 0;
    bool near = code >= 8;
    Ray eye = EyeRay();
    Ray local = ToLocal(eye);
    // A tube is a circle seen along its axis.
    vec3 across = shape == 1 ? vec3(1.0, 0.0, 1.0) : vec3(1.0);
    Crossing crossing = CrossUnit(local.origin * across, local.direction * across);
    float t = near ? crossing.near : crossing.far;
    vec3 point = local.origin + t * local.direction;
    // Where the shape ends: a tube at its two rims, the lower half of a sphere at its equator.
    float cut = shape == 1 ? 1.0 - abs(point.y) : (shape == 2 ? -point.y : 1.0);
    // Pixels it does not cover are blended at no opacity rather than discarded: the same picture,
    // which llvmpipe draws in about 5 % less of a dancing frame's time.
    float coverage = Coverage(crossing.outside) * Coverage(-cut);
    vec3 n = NormalToView(point * across);
    vec3 v = normalize(-(eye.origin + t * eye.direction));
    if (!near) {
        n = -n;
    }
    // From the rim down a tube, or from the top of a sphere: its angle from the pole, found
    // from the chord to it (2 sin(angle / 2)), which is the angle itself near the pole where
    // the rim's light is.
    float fromTop = shape == 1 ? 0.5 - 0.5 * point.y
                               : sqrt(max(2.0 - 2.0 * point.y, 0.0)) / 3.1415927;
    vec4 color = ShadeSeeThrough(glass, n, v, near, fromTop, vColor, vMaterial.x, vShininess,
                                 vMaterial.y, vMaterial.z);
    fragColor = vec4(color.rgb, color.a * coverage);
}
)";

// ---- shadows, confetti, compositing ------------------------------------------------------

// Soft contact shadows on the board under the round things standing on it (flask bottoms, balls),
// fainter the higher they are and pushed away from the key light: one polygon on the board round
// a group of up to six casters close together (a flask's bottom and its balls), as far as their
// shadows reach, multiplied into the board's pixels just after the board (drawing them into a
// texture of their own first cost the driver more than the pixels). A group's pixels are shaded
// once for all its casters: blending each caster's polygon in turn cost the driver more per pixel
// than the shadow's own arithmetic.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aMiddle;  // xy: the group's middle on the board (its x and z), zw: how far it reaches
layout(location = 2) in float aCasters;
// xyz: a caster's centre in view space, w: its radius
layout(location = 3) in vec4 aCaster0;
layout(location = 4) in vec4 aCaster1;
layout(location = 5) in vec4 aCaster2;
layout(location = 6) in vec4 aCaster3;
layout(location = 7) in vec4 aCaster4;
layout(location = 8) in vec4 aCaster5;
uniform mat4 uBoardToView;
uniform mat4 uProjection;
out vec3 vPosition;
flat out int vCasters;
flat out vec4 vCaster[6];
void main() {
    vec2 onBoard = aMiddle.xy + aCorner * aMiddle.zw;
    vPosition = (uBoardToView * vec4(onBoard.x, 0.0, onBoard.y, 1.0)).xyz;
    vCasters = int(aCasters + 0.5);
    vCaster[0] = aCaster0;
    vCaster[1] = aCaster1;
    vCaster[2] = aCaster2;
    vCaster[3] = aCaster3;
    vCaster[4] = aCaster4;
    vCaster[5] = aCaster5;
    gl_Position = uProjection * vec4(vPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
in vec3 vPosition;
flat in int vCasters;
flat in vec4 vCaster[6];
void main() {
    vec3 lightAcross = uKeyLight - dot(uKeyLight, uUp) * uUp;
    float light = 1.0;
    // A count known only here keeps the loop a loop: unrolled, a software rasteriser would
    // shade all six casters of every group.
    for (int i = 0; i < vCasters; ++i) {
        vec4 caster = vCaster[i];
        vec3 toCaster = caster.xyz - vPosition;
        float height = dot(toCaster, uUp);
        if (height >= -0.05) {
            height = max(height, 0.0);
            vec3 across = toCaster - height * uUp - lightAcross * height * 0.3;
            float radius = caster.w * (1.0 + height * 0.35);
            float blob = 1.0 - smoothstep(radius * 0.2, radius * 1.25, length(across));
            light *= 1.0 - blob * 0.5 * clamp(1.0 - height * 0.2, 0.0, 1.0);
        }
    }
    fragColor = vec4(vec3(light), 1.0);
}
)";

// Confetti: flakes facing the camera, each turned about the view axis. The square drawn is a
// pixel and a half larger all round, for the smoothed edge.
inline constexpr const char* kFlakeVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;  // -0.5 .. 0.5
layout(location = 1) in vec4 aFlake;   // xyz: centre in view space, w: turn in radians
layout(location = 2) in vec4 aSize;    // xy: width and height
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
uniform bool uOrthographic;
uniform float uPixel;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    float pixel = uOrthographic ? uPixel : uPixel * length(aFlake.xyz);
    vec2 size = max(aSize.xy, vec2(1e-6));
    vec2 grown = aCorner * (size + 3.0 * pixel);
    float c = cos(aFlake.w);
    float s = sin(aFlake.w);
    vec3 position = aFlake.xyz + vec3(c * grown.x - s * grown.y, s * grown.x + c * grown.y, 0.0);
    vUv = vec2(0.5 + grown.x / size.x, 0.5 - grown.y / size.y);
    vColor = aColor;
    gl_Position = uProjection * vec4(position, 1.0);
}
)";

inline constexpr const char* kFlakeFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
void main() {
    vec2 inside = 0.5 - abs(vUv - 0.5);
    vec2 coverage = clamp(0.5 + inside / max(fwidth(vUv), vec2(1e-6)), 0.0, 1.0);
    vec4 color = vColor * texture(uTexture, clamp(vUv, 0.0, 1.0));
    fragColor = vec4(color.rgb, color.a * coverage.x * coverage.y);
}
)";

// ---- UI ----------------------------------------------------------------------------------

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

// ---- the kept 3D layer -------------------------------------------------------------------

// Copies the kept layer pixel for pixel into the framebuffer: one triangle over the whole
// screen (made from the vertex index, no buffers), clipped by the scissor to what changed.
// Drawn rather than blitted: some WebGL implementations leave the canvas black when a
// framebuffer is blitted into it a second time.
inline constexpr const char* kLayerVertex = R"(#version 300 es
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kLayerFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = vec4(texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0).rgb, 1.0);
}
)";

}  // namespace engine::GlShaders
