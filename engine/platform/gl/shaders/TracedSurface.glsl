// What a traced shape's fragment stage adds to Shading.glsl: the eye ray of the pixel, in view space
// and in the shape's own.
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
