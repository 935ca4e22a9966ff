#version 300 es
// Declarations and functions every world fragment stage starts with.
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
