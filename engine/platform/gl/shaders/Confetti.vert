#version 300 es
// Confetti: pieces of paper facing the camera, each turned about the view axis. The square drawn is a
// pixel and a half larger all round, for the smoothed edge.
layout(location = 0) in vec2 aCorner;  // -0.5 .. 0.5
layout(location = 1) in vec4 aPiece;   // xyz: centre in view space, w: turn in radians
layout(location = 2) in vec4 aSize;    // xy: width and height
layout(location = 3) in vec4 aColor;
uniform mat4 uProjection;
uniform bool uOrthographic;
uniform float uPixel;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    float pixel = uOrthographic ? uPixel : uPixel * length(aPiece.xyz);
    vec2 size = max(aSize.xy, vec2(1e-6));
    vec2 grown = aCorner * (size + 3.0 * pixel);
    float c = cos(aPiece.w);
    float s = sin(aPiece.w);
    vec3 position = aPiece.xyz + vec3(c * grown.x - s * grown.y, s * grown.x + c * grown.y, 0.0);
    vUv = vec2(0.5 + grown.x / size.x, 0.5 - grown.y / size.y);
    vColor = aColor;
    gl_Position = uProjection * vec4(position, 1.0);
}
