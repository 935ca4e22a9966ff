// What a mesh's fragment stage adds to Shading.glsl: its interpolated surface and its material.
in vec3 vPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform float uGlossiness;
uniform float uMetallic;
uniform float uReflection;
uniform float uSaturation;
vec3 FacingNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}
