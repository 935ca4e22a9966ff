// Only the depth of a board's solid inside, its colour kept from before (the board's layer).
void main() {
    if (InsideBoard(vUv) < 1.0) {
        discard;
    }
    fragColor = vec4(0.0);
}
