#version 300 es
precision highp float;
uniform sampler2D uLayer;
// The size of the framebuffer drawn into when the layer is smaller and is stretched over it
// (sampled between its pixels); zero when it is copied pixel for pixel.
uniform vec2 uTarget;
out vec4 fragColor;
void main() {
    vec3 colour = uTarget.x > 0.0 ? texture(uLayer, gl_FragCoord.xy / uTarget).rgb
                                  : texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0).rgb;
    fragColor = vec4(colour, 1.0);
}
