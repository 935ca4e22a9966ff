void main() {
    fragColor = ShadeSeeThrough(false, FacingNormal(), normalize(-vPosition), gl_FrontFacing,
                                vUv.y, uColor, 0.0, 0.0, 0.0, 0.0);
}
