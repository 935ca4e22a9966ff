// Glass and flask bottoms: one instance draws either the far side of a shape, seen from inside
// (before what stands in it), or its near side. A glass colour's alpha above 1 lights a far side. Material: glossiness, reflection, saturation,
// and the code of engine/platform/gl/GlassCode.hpp: the shape, kShadeFlaskBottom (else glass)
// and kSideNear (else the far side).
flat in float vShininess;
void main() {
    int code = int(vMaterial.w + 0.5);
    int shape = code & kShapeMask;
    bool glass = (code & kShadeFlaskBottom) == 0;
    bool near = (code & kSideNear) != 0;
    Ray eye = EyeRay();
    Ray local = ToLocal(eye);
    // A tube is a circle seen along its axis.
    vec3 across = shape == kShapeTube ? vec3(1.0, 0.0, 1.0) : vec3(1.0);
    Crossing crossing = CrossUnit(local.origin * across, local.direction * across);
    float t = near ? crossing.near : crossing.far;
    vec3 point = local.origin + t * local.direction;
    // Where the shape ends: a tube at its two rims, the lower half of a sphere at its equator.
    float cut = shape == kShapeTube ? 1.0 - abs(point.y)
                                    : (shape == kShapeLowerHalf ? -point.y : 1.0);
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
    float fromTop = shape == kShapeTube ? 0.5 - 0.5 * point.y
                                        : sqrt(max(2.0 - 2.0 * point.y, 0.0)) / 3.1415927;
    vec4 color = ShadeSeeThrough(glass, n, v, near, fromTop, vColor, vMaterial.x, vShininess,
                                 vMaterial.y, vMaterial.z);
    // A far wall of glass tinted past full opacity is lit in its colour, brightest at the rim
    // and fading down the tube: light behind whatever stands in it, which stays its own colour.
    if (glass && !near && vColor.a > 1.0) {
        float lit = min(vColor.a - 1.0, 1.0) * mix(1.0, 0.35, clamp(fromTop, 0.0, 1.0));
        color = vec4(mix(color.rgb, vColor.rgb, lit), mix(color.a, 0.9, lit));
    }
    fragColor = vec4(color.rgb, color.a * coverage);
}
