// Balls, lit (the material's z is 0) or flat (1). Material: glossiness, metallic, lighting, and
// the mark the ball carries (engine::BallSymbol: 0 none, 1 a dot, 2 a ring, ... 14 a bow tie).
//
// Balls are drawn twice: first every pixel they cover at least half of, writing depth, then the
// rest of their smoothed edge, blended but leaving the depth to what is behind. So glass behind a
// ball's faint edge still shows through it, as it would through the uncovered part of the pixel,
// and no dark seam rings the ball.
//
// A mark faces the eye, wherever the ball stands on screen: it is drawn on the disc the ball
// shows, measured from the ray through its centre. Seen from above, a ball resting on this one
// hides the top of its disc, so the mark sits in the part a ball above cannot reach (one touching
// this one, the closest a stack allows), up against that ball's outline; seen level, it sits in
// the middle. It is dark on a light ball and light on a dark one, ringed in the other, so it reads
// on every colour and material and in greyscale; it takes a little of the ball's shading so it
// sits on the surface.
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
    if (symbol == 12) return max(length(p) - 0.34, 0.27 - length(p - vec2(0.16, 0.1)));
    if (symbol == 13) return min(Bar(p - vec2(-0.18, -0.04), 0.78539816, vec2(0.28, 0.085)),
                                 Bar(p - vec2(0.18, -0.04), -0.78539816, vec2(0.28, 0.085)));
    return max(abs(p.y) - abs(p.x) * 0.8 - 0.02, abs(p.x) - 0.32);
}
// Where the mark goes on the disc and how large it is: its middle (xy) and scale (z). The ball
// above, touching this one, stands two radii up the world's up axis; the free part of this
// disc runs from the far edge to that ball's outline, `free` across.
const float kMarkHalf = 0.38;  // the marks' half height at scale 1
vec3 MarkPlace(vec3 side, vec3 up) {
    vec2 above = 2.0 * vec2(dot(uUp, side), dot(uUp, up));
    float free = min(length(above), 2.0);
    vec2 along = free > 1e-3 ? above / free : vec2(0.0, 1.0);
    float scale = clamp((free - 0.2) / (2.0 * kMarkHalf), 0.5, 1.0);
    float shift = min(0.0, free - 1.08 - kMarkHalf * scale);
    return vec3(along * shift, scale);
}
vec3 WithMark(vec3 color, vec3 base, vec3 n, int symbol) {
    vec3 facing = uOrthographic ? vec3(0.0, 0.0, 1.0) : -normalize(vCentre);
    vec3 side = normalize(cross(abs(facing.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0),
                                facing));
    vec3 up = cross(facing, side);
    vec3 place = MarkPlace(side, up);
    vec2 p = (vec2(dot(n, side), dot(n, up)) - place.xy) / place.z;
    float d = Mark(symbol, p) * place.z;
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
