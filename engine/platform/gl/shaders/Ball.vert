// A ball covers a square facing the eye, just larger than the sphere's outline: a sphere of
// radius r at distance d is seen within r * d / sqrt(d * d - r * r) of its centre. Its edge pass
// covers only a ring from just inside the outline of its smallest axis to just outside that of its
// largest (a squashed ball is an ellipsoid). A corner: its direction from the centre, and 0 on
// the ring's inside or 1 on the outside.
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
