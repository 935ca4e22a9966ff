#version 300 es
// Per instance: the rows of the matrix from the unit shape to view space and of its inverse,
// a colour and four material values.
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
