in vec2 vUv;
flat in vec4 vColor;
void main() {
    vec2 inside = 0.5 - abs(vUv - 0.5);
    vec2 coverage = clamp(0.5 + inside / max(fwidth(vUv), vec2(1e-6)), 0.0, 1.0);
    vec4 color = vColor * texture(uTexture, clamp(vUv, 0.0, 1.0));
    fragColor = vec4(color.rgb, color.a * coverage.x * coverage.y);
}
