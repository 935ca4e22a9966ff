void main() {
    vec3 base = uColor.rgb * texture(uTexture, vUv).rgb;
    vec3 color = ShadeBall(FacingNormal(), normalize(-vPosition), base, uGlossiness, uMetallic,
                           BallShininess(uGlossiness));
    fragColor = vec4(color, 1.0);
}
