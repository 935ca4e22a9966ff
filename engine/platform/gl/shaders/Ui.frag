#version 300 es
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
