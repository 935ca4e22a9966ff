// The board: a softly lit table top, a little darker towards its edges, with rounded corners; the
// soft shadows of what stands on it are multiplied in over it after (Shadow.vert).
// 1: only where the board is solid, 2: only its soft outline.
uniform int uPart;
void main() {
    float inside = InsideBoard(vUv);
    if ((inside < 1.0) == (uPart == 1)) {
        discard;
    }
    vec3 n = FacingNormal();
    vec3 v = normalize(-vPosition);
    vec3 base = uColor.rgb * texture(uTexture, vUv).rgb;
    float key = max(dot(n, uKeyLight), 0.0);
    vec3 h = normalize(uKeyLight + v);
    float gloss = clamp(uGlossiness, 0.0, 1.0);
    float specular = pow(max(dot(n, h), 0.0), exp2(mix(2.0, 7.0, gloss))) * gloss * 0.35;
    vec2 centred = vUv - 0.5;
    float away = clamp(length(centred) * 1.5, 0.0, 1.0);
    float vignette = 1.0 - 0.3 * away * away * sqrt(away);  // its power 2.5
    vec3 color = base * (0.62 + 0.45 * key) * vignette + vec3(specular);
    fragColor = vec4(color, inside);
}
