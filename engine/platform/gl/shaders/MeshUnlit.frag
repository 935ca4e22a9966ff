// Flat colour (world sprites, backdrops, meshes with the unlit shader).
void main() {
    fragColor = uColor * texture(uTexture, vUv);
}
