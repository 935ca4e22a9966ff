void main() {
    fragColor = ShadeSeeThrough(true, FacingNormal(), normalize(-vPosition), gl_FrontFacing,
                                vUv.y, uColor, uGlossiness, GlassShininess(uGlossiness),
                                uReflection, uSaturation);
}
