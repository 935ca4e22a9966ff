// A traced shape covers its bounding box, grown by a few pixels for the smoothed edge: its near
// side the box's front faces, its far side the box's back faces. Turning the box inside out
// through its centre puts its front triangles where the back ones are, facing the eye, so both
// come through the same culling. The depth the box is drawn at is the depth tested: in front of
// the near side and behind the far side, with nothing opaque between (balls stand inside the
// shape, the board below it), so a side hidden behind a ball is dropped before it is shaded.
// Shapes (in the material's w, see Glass.frag): kShapeSphere, kShapeTube an open tube along y
// (|y| <= 1), kShapeLowerHalf the lower half of a sphere (y <= 0).
layout(location = 0) in vec3 aCorner;
flat out float vShininess;  // GlassShininess, once an instance
void main() {
    int code = int(aMaterial.w + 0.5);
    int shape = code & kShapeMask;
    bool near = (code & kSideNear) != 0;
    vec3 low = vec3(-1.0);
    vec3 high = vec3(1.0, shape == kShapeLowerHalf ? 0.0 : 1.0, 1.0);
    vec3 margin = 2.5 * PixelAt(ToView(0.5 * (low + high))) / max(AxisLengths(), vec3(1e-6));
    // The bottom is not grown: flasks stand only just clear of the board.
    PassInstance(ToView(mix(low - vec3(margin.x, 0.0, margin.z), high + margin,
                            near ? aCorner : 1.0 - aCorner)));
    vShininess = exp2(mix(4.0, 9.0, clamp(aMaterial.x, 0.0, 1.0)));
}
