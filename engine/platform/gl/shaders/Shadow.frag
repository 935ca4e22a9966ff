in vec3 vPosition;
flat in int vCasters;
flat in vec4 vCaster[6];
void main() {
    vec3 lightAcross = uKeyLight - dot(uKeyLight, uUp) * uUp;
    float light = 1.0;
    // A count known only here keeps the loop a loop: unrolled, a software rasteriser would
    // shade all six casters of every group.
    for (int i = 0; i < vCasters; ++i) {
        vec4 caster = vCaster[i];
        vec3 toCaster = caster.xyz - vPosition;
        float height = dot(toCaster, uUp);
        if (height >= -0.05) {
            height = max(height, 0.0);
            vec3 across = toCaster - height * uUp - lightAcross * height * 0.3;
            float radius = caster.w * (1.0 + height * 0.35);
            float blob = 1.0 - smoothstep(radius * 0.2, radius * 1.25, length(across));
            light *= 1.0 - blob * 0.5 * clamp(1.0 - height * 0.2, 0.0, 1.0);
        }
    }
    fragColor = vec4(vec3(light), 1.0);
}
