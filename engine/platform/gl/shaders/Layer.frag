#version 300 es
precision highp float;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = vec4(texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0).rgb, 1.0);
}
